/*
 * Translates between input enums and their text names through constant tables indexed by enum
 * value. Names from enums are direct array reads; enums from names are linear searches that return
 * nullopt when nothing matches.
 */
#include "InputTypes.h"

#include <array>

namespace eng {
namespace {

// Order matters in all three tables: an entry's position is its enum value, so a reordered enum
// needs its table reordered too.
constexpr std::array<std::string_view, kInputAxisCount> kAxisNames{"Mouse X", "Mouse Y",
                                                                   "Horizontal", "Vertical"};
constexpr std::array<std::string_view, kInputButtonCount> kButtonNames{"Jump", "Fire1", "Fire2"};
// Too many names fail to compile, but too few leave empty names at the end without an error.
constexpr std::array<std::string_view, kKeyCount> kKeyNames{
    "A",          "B",        "C",         "D",       "E",        "F",         "G",
    "H",          "I",        "J",         "K",       "L",        "M",         "N",
    "O",          "P",        "Q",         "R",       "S",        "T",         "U",
    "V",          "W",        "X",         "Y",       "Z",        "Digit0",    "Digit1",
    "Digit2",     "Digit3",   "Digit4",    "Digit5",  "Digit6",   "Digit7",    "Digit8",
    "Digit9",     "Space",    "Escape",    "Enter",   "Tab",      "Backspace", "LeftShift",
    "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "Up",        "Down",
    "Left",       "Right"};

template <class E, std::size_t N>
std::optional<E> lookUp(const std::array<std::string_view, N>& names, std::string_view name) {
    // The match is exact and case-sensitive: "Fire2" stops at index 2, while "fire2" finds
    // nothing.
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

} // namespace

std::string_view axisName(InputAxis axis) {
    // The index is not checked, so the argument must be a real enumerator; this holds for the two
    // functions below too.
    return kAxisNames[static_cast<std::size_t>(axis)];
}

std::string_view buttonName(InputButton button) {
    return kButtonNames[static_cast<std::size_t>(button)];
}

std::string_view keyName(Key key) {
    return kKeyNames[static_cast<std::size_t>(key)];
}

std::optional<InputAxis> axisFromName(std::string_view name) {
    return lookUp<InputAxis>(kAxisNames, name);
}

std::optional<InputButton> buttonFromName(std::string_view name) {
    return lookUp<InputButton>(kButtonNames, name);
}

std::optional<Key> keyFromName(std::string_view name) {
    return lookUp<Key>(kKeyNames, name);
}

std::optional<InputHoldable> holdableFromName(std::string_view name) {
    // Buttons are tried before keys, so a name added to both tables would give the button. Today
    // none is shared: "Jump" gives a button, "Space" a key.
    if (auto b = buttonFromName(name)) return InputHoldable{*b};
    if (auto k = keyFromName(name)) return InputHoldable{*k};
    return std::nullopt;
}

} // namespace eng
