#pragma once
// An image: a texture (or a plain rectangle without one) in the widget's tint, optionally
// shown only in part by a fill amount running horizontally, vertically or round the centre.

#include "Texture.h"
#include "Widget.h"

#include <string_view>

namespace eng {

/// Property name of an image's fill amount, 0 to 1.
inline constexpr std::string_view kAnimFillAmount = "fillAmount";

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
/// Where a fill starts: Left or Right for horizontal fills, Bottom or Top for vertical ones;
/// for radial fills the direction from the centre at which the sweep begins.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Widget {
    ENG_COMPONENT(Image, Widget)
  public:
    Image() = default;
    explicit Image(TexturePtr texture) : texture(std::move(texture)) {}

    /// The picture; without one the image is a plain rectangle in its tint.
    TexturePtr texture;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    /// Radial fills sweep clockwise on the screen when true.
    bool fillClockwise = true;
    /// Keeps the texture's aspect: the picture is fitted and centred inside the rectangle.
    bool preserveAspect = false;
    /// Above 0, a nine-slice: corners this many texture pixels square are drawn that many
    /// reference pixels square at any size, the edges stretch along their length and the
    /// middle both ways (a rounded panel of any size from one small picture). Unfilled
    /// images only.
    float sliceBorder = 0.0f;

    /// Shown part, 0 to 1.
    float fillAmount() const { return fillAmount_; }
    /// Sets the shown part, clamped to 0..1 (not-a-number reads as 0).
    void setFillAmount(float amount);

    /// Where the picture is drawn, pixels: the widget's rectangle, fitted when preserving aspect.
    Rect drawRect() const;
    /// True when the point at `uv` of drawRect ((0, 0) top left, (1, 1) bottom right) is shown.
    bool fillCovers(Vec2 uv) const;
    /// For straight fills the shown part of drawRect in pixels; the whole of it otherwise.
    Rect fillRect() const;
    /// fillRect in texture coordinates ((0, 0) top left).
    Rect fillUv() const;

    bool setAnimatedFloat(std::string_view property, float value) override;

  private:
    float fillAmount_ = 1.0f;
};

} // namespace eng
