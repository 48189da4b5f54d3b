#include "Input.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <memory>

namespace eng {

Input& Input::install(Engine& engine) {
    // Looking first makes repeated installs return the same service, with its state intact.
    if (Input* existing = find(engine)) return *existing;
    return engine.addService(std::make_unique<Input>());
}

Input* Input::find(const Engine& engine) {
    return engine.service<Input>();
}

void Input::releaseAll() {
    desktop_.releaseAll();
    touch_.releaseAll();
    controller_.releaseAll();
}

void Input::advance(State& s, bool held) {
    // Both edges need the old held value, so it is overwritten last. Held over three frames as
    // true, true, false gives down, neither, up.
    s.down = held && !s.held;
    s.up = !held && s.held;
    s.held = held;
}

void Input::update(float realDt) {
    if (controller_.takeUse())
        lastDevice_ = InputDevice::Controller;
    else if (desktop_.takeUse())
        lastDevice_ = InputDevice::KeyboardMouse;
    InputFrame frame;
    desktop_.contribute(frame);
    touch_.contribute(frame);
    controller_.contribute(frame, realDt);
    frame.axis(InputAxis::MouseX) *= lookScale_;
    frame.axis(InputAxis::MouseY) *= lookScale_;
    script_.contribute(frame, realDt);
    frame.lastDevice = lastDevice_;
    frame.touchScreen = touchScreen_;
    if (frameListener_) frameListener_->inputFrame(frame);
    lastDevice_ = frame.lastDevice;
    touchScreen_ = frame.touchScreen;

    axes_ = frame.axes;
    for (InputAxis a : {InputAxis::Horizontal, InputAxis::Vertical}) {
        float& v = axes_[static_cast<std::size_t>(a)];
        v = math::clamp(v, -1.0f, 1.0f);
    }
    anyDown_ = false;
    for (std::size_t i = 0; i < kInputButtonCount; ++i) {
        advance(buttons_[i], frame.buttons[i]);
        anyDown_ = anyDown_ || buttons_[i].down;
    }
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        advance(keys_[i], frame.keys[i]);
        anyDown_ = anyDown_ || keys_[i].down;
    }
    wheel_ = frame.wheel;
}

void Input::beginFrame(Engine& engine) {
    // Real frame time keeps stick look working when the time scale is 0.
    update(engine.time().unscaledDeltaTime);
}

float Input::axis(std::string_view name) const {
    if (auto a = axisFromName(name)) return axis(*a);
    // insert reports true only for a new name, which limits the log to one line. Axis and button
    // lookups share this set.
    if (warned_.insert(std::string(name)).second)
        Log::warning("Input has no axis named \"" + std::string(name) + "\"");
    return 0.0f;
}

// Returns nullptr for an unknown name, which the three callers below read as false.
const Input::State* Input::buttonNamed(std::string_view name) const {
    if (auto b = buttonFromName(name)) return &button(*b);
    if (warned_.insert(std::string(name)).second)
        Log::warning("Input has no button named \"" + std::string(name) + "\"");
    return nullptr;
}

bool Input::buttonHeld(std::string_view name) const {
    const State* s = buttonNamed(name);
    return s && s->held;
}

bool Input::buttonDown(std::string_view name) const {
    const State* s = buttonNamed(name);
    return s && s->down;
}

bool Input::buttonUp(std::string_view name) const {
    const State* s = buttonNamed(name);
    return s && s->up;
}

} // namespace eng
