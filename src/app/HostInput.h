#pragma once
// What every windowed host does the same way with the player's presses and with app pause.

#include "platform/core/MathUtil.h"

namespace eng {
class Engine;
} // namespace eng

namespace app {

class ReplayRecorder;

/// A press at `px` (screen pixels) meets the simulated ads first: the full-screen card takes
/// every press (its close button closes it), a banner takes the presses on it. True when an
/// ad took the press. What the press did to an ad is kept in `recorder`, when given.
bool pressOnAds(eng::Engine& engine, eng::Vec2 px, ReplayRecorder* recorder = nullptr);
/// App pause (true) or resume (false): on pause nothing stays held and no pointer stays down.
/// The pause is kept in `recorder`, when given.
void sendAppPause(eng::Engine& engine, bool paused, ReplayRecorder* recorder = nullptr);

} // namespace app
