#pragma once
// Paints the game's flat pictures: shapes given by signed distance functions (negative inside,
// in pixels), smoothed over one pixel at their edges, laid over each other. Icons, buttons and
// the logo are a handful of such shapes.

#include "platform/core/MathUtil.h"
#include "platform/ui/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace content {

class Painter {
  public:
    /// A transparent canvas of width × height pixels.
    Painter(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Lays `color` (straight alpha) over the canvas wherever `distance(p)` is below 0, with p
    /// the pixel centre (x right, y down).
    template <class Distance> void fill(Distance distance, const eng::Vec4& color) {
        fillIn(eng::Vec2(0.0f), eng::Vec2(static_cast<float>(width_), static_cast<float>(height_)),
               distance, color);
    }
    /// As fill, but only pixels in the box from `lo` to `hi` are looked at: a shape known to lie
    /// in one part of the canvas costs only that part.
    template <class Distance>
    void fillIn(eng::Vec2 lo, eng::Vec2 hi, Distance distance, const eng::Vec4& color) {
        const int x0 = std::max(static_cast<int>(std::floor(lo.x)) - 1, 0);
        const int y0 = std::max(static_cast<int>(std::floor(lo.y)) - 1, 0);
        const int x1 = std::min(static_cast<int>(std::ceil(hi.x)) + 1, width_);
        const int y1 = std::min(static_cast<int>(std::ceil(hi.y)) + 1, height_);
        eng::Vec2 p;
        for (int y = y0; y < y1; ++y) {
            p.y = static_cast<float>(y) + 0.5f;
            for (int x = x0; x < x1; ++x) {
                p.x = static_cast<float>(x) + 0.5f;
                const float cover = 0.5f - distance(p);
                if (cover > 0.0f) blend(x, y, color, cover);
            }
        }
    }
    /// Copies row `from` over rows `first` to `last` (inclusive); rows outside the canvas are
    /// skipped.
    void repeatRow(int from, int first, int last);
    /// Lays `color` over one pixel with the given coverage, 0 to 1.
    void blend(int x, int y, const eng::Vec4& color, float coverage);
    /// Cuts a hole: pixels inside the shape lose their opacity.
    template <class Distance> void erase(Distance distance) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const float d =
                    distance(eng::Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                pixels_[index(x, y)].a *= 1.0f - cover;
            }
    }
    /// Colour at a pixel (straight alpha).
    eng::Vec4 at(int x, int y) const {
        const Pixel& c = pixels_[index(x, y)];
        return {c.r, c.g, c.b, c.a};
    }
    /// The finished picture.
    eng::TexturePtr toTexture(std::string name) const;

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    struct Pixel {
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    };

    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};

/// Signed distances of simple shapes, in pixels: negative inside. Plain float arithmetic: these
/// run for every pixel, also in debug builds.
namespace sdf {

inline float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}
/// A disc of radius r around c.
inline float circle(eng::Vec2 p, eng::Vec2 c, float r) {
    return length(p.x - c.x, p.y - c.y) - r;
}
/// A ring of radius r around c, `width` thick.
inline float ring(eng::Vec2 p, eng::Vec2 c, float r, float width) {
    return std::abs(length(p.x - c.x, p.y - c.y) - r) - width * 0.5f;
}
/// A box of half extents `half` around c with corners rounded by `radius`.
inline float roundBox(eng::Vec2 p, eng::Vec2 c, eng::Vec2 half, float radius) {
    const float qx = std::abs(p.x - c.x) - half.x + radius;
    const float qy = std::abs(p.y - c.y) - half.y + radius;
    return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           radius;
}
/// A stroke from a to b, `width` thick, with round ends.
inline float segment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b, float width) {
    const float pax = p.x - a.x, pay = p.y - a.y, bax = b.x - a.x, bay = b.y - a.y;
    const float len2 = std::max(bax * bax + bay * bay, 1e-6f);
    const float h = std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f);
    return length(pax - bax * h, pay - bay * h) - width * 0.5f;
}
/// A triangle a, b, c (either winding).
float triangle(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b, eng::Vec2 c);
/// A closed polygon through `points` (either winding; may be concave, as a star).
float polygon(eng::Vec2 p, const std::vector<eng::Vec2>& points);
/// An arc of a ring around c from angle `fromDeg` to `toDeg` (degrees, clockwise on screen from
/// the +x axis), `width` thick, with round ends.
float arc(eng::Vec2 p, eng::Vec2 c, float r, float width, float fromDeg, float toDeg);
/// An ellipse around c with radii rx, ry (close to exact for gentle ellipses).
inline float ellipse(eng::Vec2 p, eng::Vec2 c, float rx, float ry) {
    return (length((p.x - c.x) / rx, (p.y - c.y) / ry) - 1.0f) * std::min(rx, ry);
}

} // namespace sdf
} // namespace content
