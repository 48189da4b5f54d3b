// The installed game's icon: the view through the scope over a slate field, drawn to the edges
// so that launchers that cut it to a circle or a rounded square keep the whole scope.

#include "Painter.h"
#include "TextureRecipes.h"
#include "levelplay/Palette.h"

#include <algorithm>

namespace content::recipes {

eng::TexturePtr appIcon(int size) {
    size = std::max(size, 16);
    const float s = static_cast<float>(size);
    const eng::Vec2 c(s * 0.5f);
    Painter p(size, size);
    p.fill([&](eng::Vec2) { return -1.0f; }, Palette::kSlate);
    // Launchers may keep only the middle 80 %: the scope sits inside it.
    const float r = s * 0.34f;
    const float horizon = c.y + r * 0.18f;
    p.fill([&](eng::Vec2 q) { return std::max(sdf::circle(q, c, r), q.y - horizon); },
           Palette::kSkyTop);
    p.fill([&](eng::Vec2 q) { return std::max(sdf::circle(q, c, r), horizon - q.y); },
           Palette::kSand);
    // A ridge on the horizon and a far soldier under the cross.
    p.fill(
        [&](eng::Vec2 q) {
            return std::max(sdf::circle(q, c, r),
                            sdf::ellipse(q, {c.x - r * 0.45f, horizon}, r * 0.6f, r * 0.16f));
        },
        Palette::kRock);
    p.fill(
        [&](eng::Vec2 q) {
            return sdf::roundBox(q, {c.x, horizon - r * 0.08f}, {r * 0.05f, r * 0.12f}, r * 0.03f);
        },
        Palette::kEnemyOlive);
    p.fill(
        [&](eng::Vec2 q) {
            return sdf::circle(q, {c.x, horizon - r * 0.25f}, r * 0.055f);
        },
        Palette::kEnemyOlive);
    const float line = std::max(s * 0.012f, 1.0f);
    const eng::Vec4 reticle = eng::colorFromHex(0x101214);
    p.fill(
        [&](eng::Vec2 q) {
            return sdf::segment(q, {c.x - r, c.y}, {c.x - r * 0.12f, c.y}, line);
        },
        reticle);
    p.fill(
        [&](eng::Vec2 q) {
            return sdf::segment(q, {c.x + r * 0.12f, c.y}, {c.x + r, c.y}, line);
        },
        reticle);
    p.fill(
        [&](eng::Vec2 q) {
            return sdf::segment(q, {c.x, c.y - r}, {c.x, c.y - r * 0.12f}, line);
        },
        reticle);
    p.fill(
        [&](eng::Vec2 q) {
            return sdf::segment(q, {c.x, c.y + r * 0.12f}, {c.x, c.y + r}, line);
        },
        reticle);
    p.fill([&](eng::Vec2 q) { return sdf::ring(q, c, r + s * 0.03f, s * 0.06f); }, Palette::kAmber);
    return p.toTexture("app icon");
}

} // namespace content::recipes
