#include "Painter.h"

#include <memory>
#include <numbers>

namespace content {
namespace {

// Plain arithmetic, not lround: in the browser lround is a library call per channel, and a
// full-screen panel has millions of them.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

// Sizes below 1 become 1, so the canvas has at least one pixel.
Painter::Painter(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

void Painter::repeatRow(int from, int first, int last) {
    if (from < 0 || from >= height_) return;
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(index(0, from));
    for (int y = std::max(first, 0); y <= std::min(last, height_ - 1); ++y)
        if (y != from)
            std::copy(row, row + width_,
                      pixels_.begin() + static_cast<std::ptrdiff_t>(index(0, y)));
}

void Painter::blend(int x, int y, const eng::Vec4& color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Pixel& dst = pixels_[index(x, y)];
    const float a = color.w * std::clamp(coverage, 0.0f, 1.0f);
    // What still shows of the old pixel. Half-opaque paint over a half-opaque pixel gives a = 0.5,
    // keep = 0.25 and outA = 0.75, so the new colour weighs two thirds.
    const float keep = dst.a * (1.0f - a);
    const float outA = a + keep;
    // Clear paint on a clear pixel would otherwise divide by zero below.
    if (outA <= 0.0f) return;
    dst.r = (color.x * a + dst.r * keep) / outA;
    dst.g = (color.y * a + dst.g * keep) / outA;
    dst.b = (color.z * a + dst.b * keep) / outA;
    dst.a = outA;
}

eng::TexturePtr Painter::toTexture(std::string name) const {
    auto tex = std::make_shared<eng::Texture>(width_, height_, eng::Rgba8{}, std::move(name));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Pixel& c = pixels_[index(x, y)];
            // Skipping clear pixels keeps colour left behind by erase out of the texture.
            if (c.a > 0.0f)
                tex->setPixel(x, y, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)});
        }
    return tex;
}

namespace sdf {

float triangle(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b, eng::Vec2 c) {
    const float ex[3] = {b.x - a.x, c.x - b.x, a.x - c.x};
    const float ey[3] = {b.y - a.y, c.y - b.y, a.y - c.y};
    const float vx[3] = {p.x - a.x, p.x - b.x, p.x - c.x};
    const float vy[3] = {p.y - a.y, p.y - b.y, p.y - c.y};
    // The sign flips the edge tests for one winding, so a point inside gives three positive values
    // whichever way the corners run.
    const float winding = ex[0] * ey[2] - ey[0] * ex[2] < 0.0f ? -1.0f : 1.0f;
    float nearest = 1e30f, side = 1e30f;
    for (int i = 0; i < 3; ++i) {
        const float h = std::clamp(
            (vx[i] * ex[i] + vy[i] * ey[i]) / (ex[i] * ex[i] + ey[i] * ey[i]), 0.0f, 1.0f);
        const float dx = vx[i] - ex[i] * h, dy = vy[i] - ey[i] * h;
        nearest = std::min(nearest, dx * dx + dy * dy);
        side = std::min(side, winding * (vx[i] * ey[i] - vy[i] * ex[i]));
    }
    return side > 0.0f ? -std::sqrt(nearest) : std::sqrt(nearest);
}

float polygon(eng::Vec2 p, const std::vector<eng::Vec2>& points) {
    const std::size_t n = points.size();
    // Too few points enclose nothing; the huge distance makes fill paint no pixel.
    if (n < 3) return 1e30f;
    float nearest = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const eng::Vec2 a = points[j], b = points[i];
        const float ex = b.x - a.x, ey = b.y - a.y, vx = p.x - a.x, vy = p.y - a.y;
        // The floor keeps a repeated point, an edge of zero length, from dividing by zero.
        const float h =
            std::clamp((vx * ex + vy * ey) / std::max(ex * ex + ey * ey, 1e-12f), 0.0f, 1.0f);
        const float dx = vx - ex * h, dy = vy - ey * h;
        nearest = std::min(nearest, dx * dx + dy * dy);
        // Even-odd rule: count the edges a ray to the right crosses.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ex / ey) inside = !inside;
    }
    return inside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

float arc(eng::Vec2 p, eng::Vec2 c, float r, float width, float fromDeg, float toDeg) {
    const float dx = p.x - c.x, dy = p.y - c.y;
    const float angle = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
    auto wrap = [](float a) { return a - 360.0f * std::floor(a / 360.0f); };
    // Both angles are measured from fromDeg, so an arc may cross 0: from 270 to 45 spans 135, and
    // a point at 0 lies 90 along it.
    if (wrap(angle - fromDeg) <= wrap(toDeg - fromDeg))
        return std::abs(length(dx, dy) - r) - width * 0.5f;
    auto endDistance = [&](float deg) {
        const float rad = deg * std::numbers::pi_v<float> / 180.0f;
        return length(dx - r * std::cos(rad), dy - r * std::sin(rad));
    };
    return std::min(endDistance(fromDeg), endDistance(toDeg)) - width * 0.5f;
}

} // namespace sdf
} // namespace content
