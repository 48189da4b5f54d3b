#pragma once
// A game controller as the host reports it, in normalised values: the right stick looks, the
// left stick moves, the right trigger is "Fire1" and the left one "Fire2"; face and shoulder
// buttons stand for jump, reload (R), switch gun (Q), hold breath (left Shift) and back
// (Escape).

#include "HoldLatch.h"
#include "InputFrame.h"

#include <array>
#include <utility>

namespace eng {

/// Sticks from -1 to 1 with y positive up; triggers from 0 to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
/// Buttons by position: South is the bottom face button.
enum class PadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    LeftStick,
    RightStick
};

class ControllerSource {
  public:
    /// Stick deflections below this are ignored; above it the range is rescaled to 0..1.
    float deadZone = 0.2f;
    /// A trigger counts as pressed beyond this.
    float triggerThreshold = 0.5f;
    /// Look axis units per second with the right stick fully over.
    float lookPerSecond = 120.0f;

    /// A normalised axis value (clamped to its range).
    void setAxis(PadAxis axis, float value);
    /// A button went down or up.
    void setButton(PadButton button, bool down);
    /// Centres the sticks and lets go of everything (controller removed, focus loss).
    void releaseAll();

    /// True when a stick left its dead zone or a button or trigger was pressed since the
    /// last call.
    bool takeUse() { return std::exchange(used_, false); }

    /// Adds this frame's values to `frame`; `realDt` seconds scale the look rate.
    void contribute(InputFrame& frame, float realDt);

  private:
    std::array<float, 6> axes_{};
    std::array<HoldLatch, 10> buttons_;
    HoldLatch leftTrigger_;
    HoldLatch rightTrigger_;
    bool used_ = false;
};

} // namespace eng
