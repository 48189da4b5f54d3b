#pragma once
// What an animation track writes into when it targets something other than a transform or an
// active flag: screen widgets (colour, alpha, fill) implement it, so that animation needs to
// know nothing about them. Header only: implementing it needs no link to this room.

#include "platform/core/MathUtil.h"

#include <string_view>

namespace eng {

/// Property name that fades use: the widget's opacity, 0 to 1.
inline constexpr std::string_view kAnimAlpha = "alpha";
/// Property name of a widget's tint, as red, green, blue, alpha in 0 to 1.
inline constexpr std::string_view kAnimColor = "color";

/// A component whose named float and colour properties animation tracks may write.
class Animatable {
  public:
    virtual ~Animatable() = default;
    /// Writes a float property; false when the property is not one of this component's.
    virtual bool setAnimatedFloat(std::string_view /*property*/, float /*value*/) { return false; }
    /// Writes a colour property (rgba, 0 to 1); false when the property is unknown.
    virtual bool setAnimatedColor(std::string_view /*property*/, const Vec4& /*rgba*/) {
        return false;
    }
};

} // namespace eng
