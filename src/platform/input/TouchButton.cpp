#include "TouchButton.h"

#include "Input.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace eng {

ButtonState TouchButton::state() const {
    if (interactable && held()) return ButtonState::Pressed;
    return Button::state();
}

void TouchButton::pointerDown(const PointerEvent& e) {
    Button::pointerDown(e);
    if (std::find(fingers_.begin(), fingers_.end(), e.pointer) != fingers_.end()) return;
    if (fingers_.empty()) {
        // The release has to name the same thing as the press; reading `standsFor` again then
        // could drop a different slot and leave this one held.
        holding_ = standsFor;
        if (Input* input = Input::find(engine())) input->touch().setHeld(holding_, true);
    }
    fingers_.push_back(e.pointer);
}

void TouchButton::pointerUp(const PointerEvent& e, bool inside) {
    Button::pointerUp(e, inside);
    release(e.pointer);
}

void TouchButton::pointerCancel(PointerId pointer) {
    Button::pointerCancel(pointer);
    release(pointer);
}

void TouchButton::onDisable() {
    Button::onDisable();
    if (!fingers_.empty()) {
        fingers_.clear();
        if (Input* input = Input::find(engine())) input->touch().setHeld(holding_, false);
    }
}

void TouchButton::release(PointerId pointer) {
    auto it = std::find(fingers_.begin(), fingers_.end(), pointer);
    // A finger not in the list must stop here. The list may already be empty, for example after
    // `onDisable`, and a second drop would take away the hold of another button on the same key.
    if (it == fingers_.end()) return;
    fingers_.erase(it);
    if (fingers_.empty())
        if (Input* input = Input::find(engine())) input->touch().setHeld(holding_, false);
}

} // namespace eng
