#pragma once
// Host-loop helpers for the ad simulation tests.

#include "platform/adsdk/AdSimulation.h"

namespace adsdk_test {

/// One host frame at `t`: the frame-start and frame-end ticks.
inline void frame(eng::adsdk::AdSimulation& sim, double t) {
    sim.beginFrame(t);
    sim.endFrame(t);
}

/// Host frames of `dt` from `from` up to `to`, both included.
inline void runFrames(eng::adsdk::AdSimulation& sim, double from, double to, double dt = 0.25) {
    for (int i = 0; from + i * dt <= to + 1e-9; ++i)
        frame(sim, from + i * dt);
}

} // namespace adsdk_test
