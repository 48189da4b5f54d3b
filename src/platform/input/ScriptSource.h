#pragma once
// Scripted input for the headless host and for tests: hold a button or key for a time, tap
// one for exactly one frame, or give an axis a value for a time. Times run on the real clock.

#include "InputFrame.h"

#include <vector>

namespace eng {

class ScriptSource {
  public:
    /// Holds a button or key for `seconds` of real time from the next frame on.
    void hold(const InputHoldable& what, float seconds);
    /// Holds a button or key for exactly one frame. Taps of the same thing never fall on
    /// two frames in a row, so each one is a press of its own.
    void tap(const InputHoldable& what);
    /// Adds `value` to an axis every frame for `seconds` of real time.
    void setAxis(InputAxis axis, float value, float seconds);
    /// Drops everything scripted.
    void clear();
    /// True when nothing scripted is pending.
    bool idle() const { return holds_.empty() && axes_.empty() && taps_.empty(); }

    /// Adds this frame's values to `frame`; `realDt` seconds count down the timed entries.
    void contribute(InputFrame& frame, float realDt);

  private:
    struct TimedHold {
        InputHoldable what;
        float remaining;
    };
    struct TimedAxis {
        InputAxis axis;
        float value;
        float remaining;
    };
    std::vector<TimedHold> holds_;
    std::vector<TimedAxis> axes_;
    std::vector<InputHoldable> taps_;
    std::vector<InputHoldable> tappedLastFrame_;
};

} // namespace eng
