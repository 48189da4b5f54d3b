#pragma once
// The one JSON object that `--summary` prints at the end of a headless run.

#include <string>

namespace eng {
class Engine;
} // namespace eng

namespace app {

/// The run's summary: scene, frames, host time, time scale, every stored key, the level's
/// state (or null outside a level) and the ad events so far.
std::string runSummaryJson(eng::Engine& engine, long frames, double hostSeconds);

} // namespace app
