#include "StarIcons.h"

#include "Painter.h"

#include <cmath>
#include <vector>

namespace content {
namespace {

constexpr int kSize = 96;
constexpr float kOuter = 0.47f * kSize;
// The inner corners at the ratio of a regular five-pointed star.
constexpr float kInnerRatio = 0.382f;
constexpr float kOutlineWidth = 0.09f * kSize;

std::vector<eng::Vec2> starPoints(float outer) {
    const eng::Vec2 c{kSize * 0.5f, kSize * 0.53f};
    std::vector<eng::Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : outer * kInnerRatio;
        const float a = static_cast<float>(i) * 3.14159265f / 5.0f;
        points.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return points;
}

eng::TexturePtr paint(bool hollow) {
    Painter p(kSize, kSize);
    const std::vector<eng::Vec2> outer = starPoints(kOuter);
    p.fill([&](eng::Vec2 q) { return sdf::polygon(q, outer); }, eng::Vec4(1.0f));
    if (hollow) {
        const std::vector<eng::Vec2> inner = starPoints(kOuter - 1.7f * kOutlineWidth);
        p.erase([&](eng::Vec2 q) { return sdf::polygon(q, inner); });
    }
    return p.toTexture(hollow ? "star-outline" : "star");
}

} // namespace

eng::TexturePtr StarIcons::filled() {
    static const eng::TexturePtr made = paint(false);
    return made;
}

eng::TexturePtr StarIcons::outline() {
    static const eng::TexturePtr made = paint(true);
    return made;
}

} // namespace content
