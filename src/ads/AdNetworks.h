#pragma once
// The two ad networks the controllers drive: the host's process-wide simulation.

#include "platform/adsdk/AdSimulation.h"

/// The primary network.
inline eng::adsdk::PrimarySdk& primaryNetwork() {
    return eng::adsdk::AdSimulation::instance().primary();
}

/// The second network.
inline eng::adsdk::SecondSdk& secondNetwork() {
    return eng::adsdk::AdSimulation::instance().second();
}
