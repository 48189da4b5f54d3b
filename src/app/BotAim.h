#pragma once
// Aiming through the look axes: how far the aim controller's targets must still move for the
// view to settle on a point, and the "Mouse X" / "Mouse Y" values that ask for that turn. All of
// it is read from the aim controller and the view camera; nothing here writes either.

#include "platform/core/MathUtil.h"

class FPSController;

namespace eng {
class Camera;
struct Time;
} // namespace eng

namespace app {

/// A turn in degrees: yaw to the right, pitch up.
struct AimTurn {
    float yaw = 0.0f;
    float pitch = 0.0f;
};

class BotAim {
  public:
    /// Share of the remaining turn asked for in one frame. Below 1, because the touch bridge may
    /// pass a frame's look input on only in the next frame; at one half the aim still settles
    /// within a few frames either way.
    static constexpr float kGain = 0.5f;

    /// Degrees by which the aim controller's target yaw and pitch must still move for the view
    /// camera's forward axis to come to rest on `point` (recoil and smoothing allowed for).
    static AimTurn turnTowards(const FPSController& aim, const eng::Camera& view,
                               const eng::Vec3& point);
    /// Look axis values that move the targets by `share` of `turn` in one frame; zero on an
    /// axis whose look multiplier is zero.
    static eng::Vec2 axisFor(const FPSController& aim, const AimTurn& turn, float share = kGain);
    /// Scaled seconds by which the view trails a steadily moving point when steered at it: the
    /// bot's share per frame plus the aim controller's smoothing.
    static float lagSeconds(const FPSController& aim, const eng::Time& clock);
    /// Degrees between the view camera's forward axis and the direction to `point`.
    static float offAxis(const eng::Camera& view, const eng::Vec3& point);
};

} // namespace app
