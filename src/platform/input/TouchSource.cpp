/*
 * Keeps a holder count and a latch for each button and key, plus the drag summed since the last
 * frame. On-screen controls change these between frames; `contribute` then samples the latches
 * into the frame and uses up the drag.
 */
#include "TouchSource.h"

namespace eng {

TouchSource::Slot& TouchSource::slot(const InputHoldable& what) {
    if (auto* b = std::get_if<InputButton>(&what)) return buttons_[static_cast<std::size_t>(*b)];
    return keys_[static_cast<std::size_t>(std::get<Key>(what))];
}

void TouchSource::setHeld(const InputHoldable& what, bool held) {
    Slot& s = slot(what);
    // Counting lets two on-screen buttons share a key: with 2 holders, the first release leaves 1
    // and the key stays held. A late release after `releaseAll` finds 0 and must not push the
    // count below it.
    if (held)
        ++s.holders;
    else if (s.holders > 0)
        --s.holders;
    s.latch.set(s.holders > 0);
}

void TouchSource::releaseAll() {
    for (Slot& s : buttons_)
        s = {};
    for (Slot& s : keys_)
        s = {};
    look_ = Vec2(0.0f);
}

void TouchSource::contribute(InputFrame& frame) {
    // The latch stands first in the `||` so that it is sampled even when another source already
    // holds the button; the other way round, the call would be skipped. The keys below need the
    // same order.
    for (std::size_t i = 0; i < kInputButtonCount; ++i)
        frame.buttons[i] = buttons_[i].latch.sample() || frame.buttons[i];
    for (std::size_t i = 0; i < kKeyCount; ++i)
        frame.keys[i] = keys_[i].latch.sample() || frame.keys[i];
    frame.axis(InputAxis::MouseX) += look_.x * lookPerPixel;
    // Drag y grows downwards, hence the minus: 20 pixels down at 0.1 per pixel give -2.
    frame.axis(InputAxis::MouseY) -= look_.y * lookPerPixel;
    look_ = Vec2(0.0f);
}

} // namespace eng
