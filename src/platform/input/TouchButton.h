#pragma once
// An on-screen button of the touch rig: while any finger is on it, it holds a named button or
// key in the touch source (fire, scope, reload, switch gun, hold breath), and looks pressed
// for as long, also when the finger has slid off it.

#include "InputTypes.h"
#include "platform/ui/Button.h"

#include <vector>

namespace eng {

class TouchButton : public Button {
    ENG_COMPONENT(TouchButton, Button)
  public:
    TouchButton() = default;
    explicit TouchButton(InputHoldable standsFor) : standsFor(standsFor) {}

    /// What the button holds while pressed.
    InputHoldable standsFor = InputButton::Fire1;
    /// True while a finger is on it.
    bool held() const { return !fingers_.empty(); }

    /// Pressed while held, else as a button.
    ButtonState state() const override;

    void pointerDown(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;
    void pointerCancel(PointerId pointer) override;
    void onDisable() override;

  private:
    void release(PointerId pointer);
    std::vector<PointerId> fingers_;
    InputHoldable holding_ = InputButton::Fire1; // what was pressed, in case standsFor changes
};

} // namespace eng
