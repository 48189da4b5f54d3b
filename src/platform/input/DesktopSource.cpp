/*
 * Gathers key, button, motion and wheel events between frames and hands them over in contribute.
 * Motion and wheel add up until read and then restart from zero, while held keys and buttons carry
 * on through their latches.
 */
#include "DesktopSource.h"

namespace eng {

void DesktopSource::mouseButton(MouseButton button, bool down) {
    mouse_[static_cast<std::size_t>(button)].set(down);
    used_ = used_ || down;
}

void DesktopSource::releaseAll() {
    for (HoldLatch& k : keys_)
        k.reset();
    for (HoldLatch& m : mouse_)
        m.reset();
    motion_ = Vec2(0.0f);
    wheel_ = 0.0f;
}

void DesktopSource::contribute(InputFrame& frame) {
    // Sampling clears a latch's press memory, so results are kept here for the movement and jump
    // tests below.
    std::array<bool, kKeyCount> held{};
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        held[i] = keys_[i].sample();
        frame.keys[i] = frame.keys[i] || held[i];
    }
    auto is = [&](Key k) { return held[static_cast<std::size_t>(k)] ? 1.0f : 0.0f; };
    // Opposite keys held together cancel to 0.
    frame.axis(InputAxis::Horizontal) += is(Key::D) - is(Key::A);
    frame.axis(InputAxis::Vertical) += is(Key::W) - is(Key::S);
    if (is(Key::Space) > 0.0f) frame.hold(InputButton::Jump);
    if (mouse_[static_cast<std::size_t>(MouseButton::Left)].sample())
        frame.hold(InputButton::Fire1);
    if (mouse_[static_cast<std::size_t>(MouseButton::Right)].sample())
        frame.hold(InputButton::Fire2);
    // Sampled only to clear its press memory; the middle button maps to nothing here.
    mouse_[static_cast<std::size_t>(MouseButton::Middle)].sample();

    // Pixels are already a distance, so no frame time is applied: 30 pixels at 0.1 add 3.
    frame.axis(InputAxis::MouseX) += motion_.x * lookPerPixel;
    frame.axis(InputAxis::MouseY) -= motion_.y * lookPerPixel; // moving up looks up
    frame.wheel += wheel_;
    motion_ = Vec2(0.0f);
    wheel_ = 0.0f;
}

} // namespace eng
