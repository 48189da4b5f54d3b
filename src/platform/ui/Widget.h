#pragma once
// Base of the screen widgets: a rectangle laid out against the nearest widget above it (or the
// canvas) by anchors and offsets in reference pixels, a tint, and a group alpha that fades the
// widget with everything below it. A widget is shown while it is enabled and its object is
// active in the hierarchy; draw order is hierarchy order, later siblings on top.
//
// Animation drives widgets through Animatable: "alpha" and "color" write the tint,
// "groupAlpha" the group alpha (subclasses add their own properties).

#include "Rect.h"
#include "platform/animation/Animatable.h"
#include "platform/core/Component.h"

#include <string_view>

namespace eng {

class Canvas;

/// Property name of a widget's group alpha (this widget and all below it), 0 to 1.
inline constexpr std::string_view kAnimGroupAlpha = "groupAlpha";

class Widget : public Component, public Animatable {
    ENG_COMPONENT(Widget, Component)
  public:
    /// Anchor corners as fractions of the parent rectangle; (0, 0) is its top left.
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    /// Offsets of the top-left and bottom-right corners from their anchors, reference pixels.
    Vec2 offsetMin{-50.0f};
    Vec2 offsetMax{50.0f};
    /// Tint, rgba 0 to 1, multiplied into what the widget draws.
    Vec4 color{1.0f};
    /// Opacity of this widget and every widget below it, 0 to 1.
    float groupAlpha = 1.0f;
    /// Takes pointer hits, so that nothing drawn under it receives them.
    bool blocksPointer = false;
    /// Reaches the screen's edges: laid out against a parent that spans the canvas's safe area,
    /// the widget spans the whole screen instead (backgrounds, dims, fades).
    bool fullBleed = false;

    /// Fixed-size placement: `size` reference pixels, its `pivot` (fractions of the size) at
    /// `position` reference pixels from the `anchor` point of the parent.
    void place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    /// Stretches between two anchor points, inset by reference pixels (positive insets shrink).
    void stretch(Vec2 min = {0.0f, 0.0f}, Vec2 max = {1.0f, 1.0f}, Vec2 insetMin = {0.0f, 0.0f},
                 Vec2 insetMax = {0.0f, 0.0f});

    /// Mirrors the placement about the parent's vertical centre line (left becomes right).
    void mirrorHorizontally();

    /// Final rectangle on the screen, pixels; against the whole screen at scale 1 when the
    /// widget is on no canvas.
    Rect screenRect() const;
    /// The canvas this widget is drawn on: the nearest one on it or above it, or nullptr.
    Canvas* canvas() const;
    /// Tint with the group alphas of this widget, the widgets above it and their canvases
    /// applied.
    Vec4 effectiveColor() const;
    /// Tint opacity, 0 to 1.
    float alpha() const { return color.w; }
    void setAlpha(float a) { color.w = a; }
    /// Enabled and on an object active in the hierarchy.
    bool visible() const { return isActiveAndEnabled(); }
    /// True when the pixel point counts as on this widget for pointer hits.
    virtual bool containsPoint(Vec2 px) const { return screenRect().contains(px); }

    bool setAnimatedFloat(std::string_view property, float value) override;
    bool setAnimatedColor(std::string_view property, const Vec4& rgba) override;
};

} // namespace eng
