#pragma once
// The names the game reads input by: axes, buttons and keys. Hosts translate their own
// events (window, touch, game controller) into these; nothing here knows a host library.

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

namespace eng {

/// Named axes: look ("Mouse X", "Mouse Y") and move ("Horizontal", "Vertical").
enum class InputAxis { MouseX, MouseY, Horizontal, Vertical };

/// The kinds of device a player plays with.
enum class InputDevice { KeyboardMouse, Touch, Controller };
inline constexpr std::size_t kInputAxisCount = 4;

/// Named buttons: "Jump", "Fire1", "Fire2".
enum class InputButton { Jump, Fire1, Fire2 };
inline constexpr std::size_t kInputButtonCount = 3;

/// Keyboard keys, by their place on the keyboard.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Escape,
    Enter,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Up,
    Down,
    Left,
    Right,
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Right) + 1;

/// Something that is held or not: a named button or a key.
using InputHoldable = std::variant<InputButton, Key>;

/// The game's name of an axis ("Mouse X").
std::string_view axisName(InputAxis axis);
/// The game's name of a button ("Fire1").
std::string_view buttonName(InputButton button);
/// A key's name ("R", "LeftShift", "Escape", "Digit1").
std::string_view keyName(Key key);
/// The axis with that name, if any.
std::optional<InputAxis> axisFromName(std::string_view name);
/// The button with that name, if any.
std::optional<InputButton> buttonFromName(std::string_view name);
/// The key with that name, if any.
std::optional<Key> keyFromName(std::string_view name);
/// A button or, failing that, a key with that name.
std::optional<InputHoldable> holdableFromName(std::string_view name);

} // namespace eng
