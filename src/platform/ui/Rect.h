#pragma once
// A screen rectangle in pixels: origin top left, y down.

#include "platform/core/MathUtil.h"

namespace eng {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// Top-left corner, pixels.
    Vec2 min() const { return {x, y}; }
    /// Bottom-right corner, pixels.
    Vec2 max() const { return {x + width, y + height}; }
    /// Width and height, pixels.
    Vec2 size() const { return {width, height}; }
    /// Centre point, pixels.
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// True when p lies inside; the top and left edges belong to the rectangle, the others not.
    bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    /// The rectangle spanned by two corners.
    static Rect fromCorners(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    bool operator==(const Rect&) const = default;
};

/// Pixels at each edge of the screen that a notch, rounded corners or a home bar may cover.
struct SafeArea {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const SafeArea&) const = default;
};

} // namespace eng
