#pragma once
// What the input sources contribute to one frame: axis values add up, a button or key is
// held when any source holds it.

#include "InputTypes.h"

#include <array>

namespace eng {

struct InputFrame {
    std::array<float, kInputAxisCount> axes{};
    std::array<bool, kInputButtonCount> buttons{};
    std::array<bool, kKeyCount> keys{};
    /// Mouse wheel steps this frame, positive away from the user.
    float wheel = 0.0f;
    /// The kind of device the player used last, and whether the touch rig shows.
    InputDevice lastDevice = InputDevice::KeyboardMouse;
    bool touchScreen = false;

    float& axis(InputAxis a) { return axes[static_cast<std::size_t>(a)]; }
    /// Marks a button or key held.
    void hold(const InputHoldable& h) {
        if (auto* b = std::get_if<InputButton>(&h))
            buttons[static_cast<std::size_t>(*b)] = true;
        else
            keys[static_cast<std::size_t>(std::get<Key>(h))] = true;
    }
    void hold(InputButton b) { buttons[static_cast<std::size_t>(b)] = true; }
    void hold(Key k) { keys[static_cast<std::size_t>(k)] = true; }
};

} // namespace eng
