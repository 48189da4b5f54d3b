#pragma once
// A text label. The renderer picks the font (regular or bold) and sizes it by the canvas scale.

#include "Widget.h"

#include <string>

namespace eng {

/// Where text sits in its rectangle.
enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

class Label : public Widget {
    ENG_COMPONENT(Label, Widget)
  public:
    Label() = default;
    explicit Label(std::string text) : text(std::move(text)) {}

    std::string text;
    /// Height of a line, reference pixels.
    float fontSize = 36.0f;
    TextAlign align = TextAlign::Center;
    bool bold = false;

    /// Line height on the screen, pixels.
    float pixelFontSize() const;
};

} // namespace eng
