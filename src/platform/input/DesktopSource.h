#pragma once
// Keyboard and mouse as the host reports them: mouse motion turns the view ("Mouse X",
// "Mouse Y", scaled per pixel), the left button is "Fire1", the right one "Fire2", W/A/S/D
// move ("Horizontal", "Vertical"), Space is "Jump", and every key is also readable as itself.

#include "HoldLatch.h"
#include "InputFrame.h"
#include "platform/core/MathUtil.h"

#include <array>
#include <utility>

namespace eng {

enum class MouseButton { Left, Right, Middle };

class DesktopSource {
  public:
    /// Look axis units per pixel of mouse motion.
    float lookPerPixel = 0.1f;

    /// Relative mouse motion in pixels (x right, y down).
    void mouseMotion(float dx, float dy) {
        motion_ += Vec2(dx, dy);
        used_ = used_ || dx != 0.0f || dy != 0.0f;
    }
    /// A mouse button went down or up.
    void mouseButton(MouseButton button, bool down);
    /// Wheel steps, positive away from the user.
    void mouseWheel(float steps) {
        wheel_ += steps;
        used_ = used_ || steps != 0.0f;
    }
    /// A key went down or up.
    void key(Key key, bool down) {
        keys_[static_cast<std::size_t>(key)].set(down);
        used_ = used_ || down;
    }
    /// Lets go of every key and button, and drops motion not yet read (focus loss).
    void releaseAll();

    /// True when the mouse or keyboard was used since the last call.
    bool takeUse() { return std::exchange(used_, false); }

    /// Adds this frame's values to `frame`; motion and wheel start again from zero.
    void contribute(InputFrame& frame);

  private:
    std::array<HoldLatch, kKeyCount> keys_;
    std::array<HoldLatch, 3> mouse_;
    Vec2 motion_{0.0f};
    float wheel_ = 0.0f;
    bool used_ = false;
};

} // namespace eng
