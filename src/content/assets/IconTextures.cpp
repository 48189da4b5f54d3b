// The round touch-button icons, the padlock and the coin. Icons are drawn for 256 pixels and
// scaled to the size asked for.

#include "Painter.h"
#include "TextureRecipes.h"
#include "levelplay/Palette.h"

#include <algorithm>
#include <cmath>

namespace content::recipes {
namespace {

using eng::Vec2;
constexpr eng::Vec4 kGlyph{1.0f, 1.0f, 1.0f, 1.0f};

// A canvas with the button's disc and ring, and the mapping from 256-pixel design units.
struct Icon {
    Painter paint;
    float k;
    Vec2 c;
    explicit Icon(int size)
        : paint(size, size), k(static_cast<float>(size) / 256.0f),
          c(static_cast<float>(size) * 0.5f) {
        // Disc and ring in one pass: both only need the distance from the centre.
        const eng::Vec4 disc(eng::Vec3(Palette::kSlate), 0.55f), rim(1.0f, 1.0f, 1.0f, 0.9f);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float r = sdf::length(static_cast<float>(x) + 0.5f - c.x,
                                            static_cast<float>(y) + 0.5f - c.y);
                const float inDisc = 0.5f - (r - 120.0f * k);
                if (inDisc <= 0.0f) continue;
                paint.blend(x, y, disc, inDisc);
                const float onRing = 0.5f - (std::abs(r - 116.0f * k) - 3.0f * k);
                if (onRing > 0.0f) paint.blend(x, y, rim, onRing);
            }
    }
    // A point given in design units around the centre (x right, y down).
    Vec2 at(float x, float y) const { return c + Vec2(x, y) * k; }
    float px(float units) const { return units * k; }
    // Paints a glyph; glyphs keep within 90 units of the centre.
    template <class Distance> void glyph(Distance distance, const eng::Vec4& color) {
        paint.fillIn(at(-90, -90), at(90, 90), distance, color);
    }
};

} // namespace

eng::TexturePtr fireIcon(int size) {
    Icon icon(size);
    // A cartridge standing up: round-nosed bullet over its case and rim.
    const Vec2 noseC = icon.at(0, -22);
    auto bullet = [&](Vec2 p) {
        const float nose = std::max(sdf::circle(p, noseC, icon.px(22)), p.y - noseC.y - icon.px(6));
        const float body =
            sdf::roundBox(p, icon.at(0, 2), Vec2(icon.px(22), icon.px(24)), icon.px(2));
        return std::min(nose, body);
    };
    icon.glyph(bullet, kGlyph);
    icon.glyph(
        [&](Vec2 p) {
            return sdf::roundBox(p, icon.at(0, 42), Vec2(icon.px(26), icon.px(12)), icon.px(3));
        },
        kGlyph);
    // A dark groove between bullet and case.
    icon.glyph(
        [&](Vec2 p) {
            return sdf::roundBox(p, icon.at(0, 27), Vec2(icon.px(26), icon.px(2.5f)), 0.0f);
        },
        eng::Vec4(eng::Vec3(Palette::kSlate), 1.0f));
    return icon.paint.toTexture("FireIcon");
}

eng::TexturePtr scopeIcon(int size) {
    Icon icon(size);
    const Vec2 c = icon.c;
    auto reticle = [&](Vec2 p) {
        float d = sdf::ring(p, c, icon.px(56), icon.px(10));
        const Vec2 dirs[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& dir : dirs)
            d = std::min(d,
                         sdf::segment(p, c + dir * icon.px(16), c + dir * icon.px(74), icon.px(8)));
        return std::min(d, sdf::circle(p, c, icon.px(6)));
    };
    icon.glyph(reticle, kGlyph);
    return icon.paint.toTexture("ScopeIcon");
}

eng::TexturePtr reloadIcon(int size) {
    Icon icon(size);
    const Vec2 c = icon.c;
    // A circular arrow turning clockwise, its head at the top pointing right.
    icon.glyph([&](Vec2 p) { return sdf::arc(p, c, icon.px(50), icon.px(14), -20.0f, 280.0f); },
               kGlyph);
    const float rad = glm::radians(280.0f);
    const Vec2 tip = c + icon.px(50) * Vec2(std::cos(rad), std::sin(rad));
    const Vec2 along(-std::sin(rad), std::cos(rad)); // clockwise tangent
    const Vec2 out(std::cos(rad), std::sin(rad));
    const Vec2 a = tip + along * icon.px(26), b = tip + out * icon.px(24),
               d = tip - out * icon.px(24);
    icon.glyph([&](Vec2 p) { return sdf::triangle(p, a, b, d); }, kGlyph);
    return icon.paint.toTexture("ReloadIcon");
}

eng::TexturePtr switchIcon(int size) {
    Icon icon(size);
    // Two arrows, one each way: change guns.
    auto arrow = [&](float y, float dir) {
        const Vec2 from = icon.at(-48 * dir, y), to = icon.at(30 * dir, y);
        const Vec2 head = icon.at(58 * dir, y);
        return [=, &icon](Vec2 p) {
            const float shaft = sdf::segment(p, from, to, icon.px(14));
            const float tipD =
                sdf::triangle(p, head, to + Vec2(0, icon.px(22)), to - Vec2(0, icon.px(22)));
            return std::min(shaft, tipD);
        };
    };
    icon.glyph(arrow(-26, 1.0f), kGlyph);
    icon.glyph(arrow(26, -1.0f), kGlyph);
    return icon.paint.toTexture("SwitchIcon");
}

eng::TexturePtr breathIcon(int size) {
    Icon icon(size);
    // Lungs: two lobes hung from the windpipe.
    auto lungs = [&](Vec2 p) {
        float d = sdf::ellipse(p, icon.at(-30, 18), icon.px(24), icon.px(42));
        d = std::min(d, sdf::ellipse(p, icon.at(30, 18), icon.px(24), icon.px(42)));
        return d;
    };
    auto pipe = [&](Vec2 p) {
        float d = sdf::segment(p, icon.at(0, -60), icon.at(0, -12), icon.px(10));
        d = std::min(d, sdf::segment(p, icon.at(0, -12), icon.at(-16, 4), icon.px(9)));
        return std::min(d, sdf::segment(p, icon.at(0, -12), icon.at(16, 4), icon.px(9)));
    };
    icon.glyph(lungs, kGlyph);
    // A dark margin between the pipe and the lobes keeps the shape readable when small.
    icon.glyph([&](Vec2 p) { return pipe(p) - icon.px(5); },
               eng::Vec4(eng::Vec3(Palette::kSlate), 1.0f));
    icon.glyph(pipe, kGlyph);
    return icon.paint.toTexture("BreathIcon");
}

eng::TexturePtr lockIcon(int size) {
    Painter p(size, size);
    const float k = static_cast<float>(size) / 128.0f;
    const Vec2 c(static_cast<float>(size) * 0.5f);
    const Vec2 shackleC = c + Vec2(0, -14 * k);
    p.fill(
        [&](Vec2 q) {
            return std::max(sdf::ring(q, shackleC, 26 * k, 11 * k), q.y - (c.y + 6 * k));
        },
        {0.85f, 0.85f, 0.85f, 1.0f});
    p.fill(
        [&](Vec2 q) { return sdf::roundBox(q, c + Vec2(0, 24 * k), Vec2(40 * k, 32 * k), 8 * k); },
        {1.0f, 1.0f, 1.0f, 1.0f});
    p.erase([&](Vec2 q) {
        return std::min(sdf::circle(q, c + Vec2(0, 18 * k), 8 * k),
                        sdf::segment(q, c + Vec2(0, 18 * k), c + Vec2(0, 36 * k), 7 * k));
    });
    return p.toTexture("LockIcon");
}

eng::TexturePtr coinIcon(int size) {
    Painter p(size, size);
    const float k = static_cast<float>(size) / 128.0f;
    const Vec2 c(static_cast<float>(size) * 0.5f);
    const eng::Vec4 dark = eng::colorFromHex(0xb8741c), light = eng::colorFromHex(0xffd27a);
    p.fill([&](Vec2 q) { return sdf::circle(q, c, 60 * k); }, dark);
    p.fill([&](Vec2 q) { return sdf::circle(q, c, 50 * k); }, Palette::kAmber);
    // A five-pointed star.
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = glm::radians(-90.0f + 36.0f * static_cast<float>(i));
        const float r = (i % 2 == 0 ? 32.0f : 13.0f) * k;
        points.push_back(c + r * Vec2(std::cos(angle), std::sin(angle)));
    }
    auto star = [&](Vec2 q) { return sdf::polygon(q, points); };
    p.fillIn(c - Vec2(34 * k), c + Vec2(34 * k), star, light);
    return p.toTexture("CoinIcon");
}

} // namespace content::recipes
