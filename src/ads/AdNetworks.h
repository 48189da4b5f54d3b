#pragma once
// The two ad networks the controllers drive: those of the engine's ad simulation, which the
// host creates (a scene without a host gets one with the defaults).

#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"

/// The primary network of `engine`.
inline eng::adsdk::PrimarySdk& primaryNetwork(eng::Engine& engine) {
    return eng::adsdk::AdSimulation::of(engine).primary();
}

/// The second network of `engine`.
inline eng::adsdk::SecondSdk& secondNetwork(eng::Engine& engine) {
    return eng::adsdk::AdSimulation::of(engine).second();
}
