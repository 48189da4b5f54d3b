/*
 * Keeps the latest stick, trigger and button state between frames and turns it into axis amounts,
 * buttons and keys when contribute runs. Setters may be called many times per frame: axes keep the
 * last value, while latches also remember a short press. Contribute samples each latch once, which
 * uses up that memory.
 */
#include "ControllerSource.h"

#include "platform/core/MathUtil.h"

#include <cmath>

namespace eng {
namespace {

// Radial dead zone: small deflections vanish and the rest rescales to reach 1 at the rim.
Vec2 deadZoned(Vec2 v, float zone) {
    float len = glm::length(v);
    // The second test avoids dividing by zero for a centred stick when the zone is 0 or less.
    if (len <= zone || len <= 0.0f) return Vec2(0.0f);
    // With zone 0.2, length 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The clamp handles corners, where
    // (1, 1) has length 1.41.
    float scaled = math::clamp01((len - zone) / (1.0f - zone));
    return v / len * scaled;
}

} // namespace

void ControllerSource::setAxis(PadAxis axis, float value) {
    // NaN compares false with everything, so it is replaced before the clamps and threshold tests.
    if (std::isnan(value)) value = 0.0f;
    bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    value = trigger ? math::clamp01(value) : math::clamp(value, -1.0f, 1.0f);
    axes_[static_cast<std::size_t>(axis)] = value;
    used_ = used_ || (trigger ? value > triggerThreshold : std::abs(value) > deadZone);
    // Triggers also feed latches, so a pull and release between two frames still fires once.
    if (axis == PadAxis::LeftTrigger) leftTrigger_.set(value > triggerThreshold);
    if (axis == PadAxis::RightTrigger) rightTrigger_.set(value > triggerThreshold);
}

void ControllerSource::setButton(PadButton button, bool down) {
    buttons_[static_cast<std::size_t>(button)].set(down);
    used_ = used_ || down;
}

void ControllerSource::releaseAll() {
    axes_.fill(0.0f);
    for (HoldLatch& b : buttons_)
        b.reset();
    leftTrigger_.reset();
    rightTrigger_.reset();
}

void ControllerSource::contribute(InputFrame& frame, float realDt) {
    auto value = [&](PadAxis a) { return axes_[static_cast<std::size_t>(a)]; };
    Vec2 move = deadZoned({value(PadAxis::LeftX), value(PadAxis::LeftY)}, deadZone);
    Vec2 look = deadZoned({value(PadAxis::RightX), value(PadAxis::RightY)}, deadZone);
    frame.axis(InputAxis::Horizontal) += move.x;
    frame.axis(InputAxis::Vertical) += move.y;
    // A held stick is a rate, hence the frame time: fully over at 120 per second, a 0.02 s frame
    // adds 2.4.
    frame.axis(InputAxis::MouseX) += look.x * lookPerSecond * realDt;
    frame.axis(InputAxis::MouseY) += look.y * lookPerSecond * realDt;
    if (rightTrigger_.sample()) frame.hold(InputButton::Fire1);
    if (leftTrigger_.sample()) frame.hold(InputButton::Fire2);

    // Samples all ten buttons up front, mapped or not, so no press lingers into a later frame.
    // Sampling inside the East or Back test would skip Back whenever East was held.
    std::array<bool, 10> held{};
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] = buttons_[i].sample();
    auto is = [&](PadButton b) { return held[static_cast<std::size_t>(b)]; };
    if (is(PadButton::South)) frame.hold(InputButton::Jump);
    if (is(PadButton::West)) frame.hold(Key::R);
    if (is(PadButton::North)) frame.hold(Key::Q);
    if (is(PadButton::LeftShoulder)) frame.hold(Key::LeftShift);
    if (is(PadButton::East) || is(PadButton::Back)) frame.hold(Key::Escape);
}

} // namespace eng
