#pragma once
// A screen canvas: the root of a tree of widgets, laid out in reference pixels of a 1920 × 1080
// screen and scaled to the real one. Widgets lay out inside the safe area (the screen less the
// UI system's notch margins). On a screen of another aspect the scale blends the width and
// height ratios, but never grows past the one at which the whole reference screen fits inside
// the safe area, so nothing laid out on it leaves the screen; anchors keep widgets at their
// edges. Canvases with a higher sort order draw on top and take pointer hits first.

#include "Rect.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <vector>

namespace eng {

class Widget;

class Canvas : public Component {
    ENG_COMPONENT(Canvas, Component)
  public:
    /// The screen size that widgets are laid out for, pixels.
    static constexpr Vec2 kReferenceResolution{1920.0f, 1080.0f};

    Canvas();

    /// Screen size the layout is written for, pixels.
    Vec2 referenceResolution = kReferenceResolution;
    /// 0 scales by the width ratio, 1 by the height ratio, between blends them geometrically.
    float matchWidthOrHeight = 0.5f;
    /// Canvases draw in ascending sort order; equal orders in the order they were made.
    int sortOrder = 0;
    /// Opacity of every widget on this canvas, 0 to 1: hides a whole layer without touching
    /// the fades its own widgets play.
    float groupAlpha = 1.0f;

    /// Screen pixels per reference pixel.
    float scale() const;
    /// The safe area of the screen that widgets lay out in, pixels.
    Rect screenRect() const;
    /// The whole screen, pixels (what full-bleed widgets cover).
    Rect fullRect() const;
    /// Shown widgets of this canvas in draw order: hierarchy order, parents before children,
    /// later siblings after (on top of) earlier ones.
    std::vector<Widget*> widgetsInDrawOrder() const;
    /// Order of making, for ties of sort order.
    std::uint64_t sequence() const { return sequence_; }

    void onEnable() override;
    void onDisable() override;

  private:
    std::uint64_t sequence_;
};

} // namespace eng
