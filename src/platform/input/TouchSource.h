#pragma once
// The on-screen touch rig's input: its buttons hold named buttons and keys while a finger is
// on them, and dragging on its look pad gives the look axes. Several fingers work at once.

#include "HoldLatch.h"
#include "InputFrame.h"
#include "platform/core/MathUtil.h"

#include <array>

namespace eng {

class TouchSource {
  public:
    /// Look axis units per reference pixel of drag (1080 reference pixels span the height).
    float lookPerPixel = 0.1f;

    /// One more (true) or one fewer (false) on-screen button holds `what`.
    void setHeld(const InputHoldable& what, bool held);
    /// Drag on the look pad, reference pixels (x right, y down).
    void look(Vec2 delta) { look_ += delta; }
    /// Lets go of everything (focus loss).
    void releaseAll();

    /// Adds this frame's values to `frame`; the drag starts again from zero.
    void contribute(InputFrame& frame);

  private:
    struct Slot {
        HoldLatch latch;
        int holders = 0;
    };
    Slot& slot(const InputHoldable& what);

    std::array<Slot, kInputButtonCount> buttons_;
    std::array<Slot, kKeyCount> keys_;
    Vec2 look_{0.0f};
};

} // namespace eng
