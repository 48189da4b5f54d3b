/*
 * Turns a press and release on a button into its click calls. A press records the pointer as a
 * holder, moves update whether it is still on the button, and a lift or cancel removes it. State
 * and look are worked out from these holders on demand, so nothing has to be refreshed.
 */
#include "Button.h"

#include <algorithm>

namespace eng {

void Button::addCall(GameObject& target, std::string operation, CallArg arg) {
    onClick.push_back({&target, std::move(operation), std::move(arg), false});
}

ButtonState Button::state() const {
    if (!interactable) return ButtonState::Disabled;
    bool pressed = std::any_of(holders_.begin(), holders_.end(), [](auto& h) { return h.inside; });
    return pressed ? ButtonState::Pressed : ButtonState::Normal;
}

const ButtonLook& Button::currentLook() const {
    switch (state()) {
    case ButtonState::Pressed:
        return pressedLook;
    case ButtonState::Disabled:
        return disabledLook;
    default:
        return normalLook;
    }
}

void Button::click() {
    invokeUiCalls(onClick);
}

void Button::pointerDown(const PointerEvent& e) {
    // Dropping an older hold keeps one holder per pointer; pointerUp erases just the first match.
    pointerCancel(e.pointer);
    holders_.push_back({e.pointer, true});
}

void Button::pointerMove(const PointerEvent& e) {
    for (Holder& h : holders_)
        if (h.pointer == e.pointer) h.inside = containsPoint(e.position);
}

void Button::pointerUp(const PointerEvent& e, bool inside) {
    auto it = std::find_if(holders_.begin(), holders_.end(),
                           [&](const Holder& h) { return h.pointer == e.pointer; });
    if (it == holders_.end()) return;
    // The hold ends before the calls run, so they already see the button released.
    holders_.erase(it);
    if (inside) click();
}

void Button::pointerCancel(PointerId pointer) {
    std::erase_if(holders_, [&](const Holder& h) { return h.pointer == pointer; });
}

} // namespace eng
