// The painted textures: the scope's black surround and clear middle, readable marks and icons,
// and rounded rectangles that keep their corners clear.

#include "content/assets/Painter.h"
#include "content/assets/Textures.h"
#include "levelplay/Palette.h"

#include <gtest/gtest.h>

namespace {

const content::Textures& textures() {
    return content::Textures::get();
}

int countPixels(const eng::Texture& t, bool (*test)(const eng::Rgba8&)) {
    int n = 0;
    for (const auto& p : t.pixels())
        n += test(p) ? 1 : 0;
    return n;
}

bool brightOpaque(const eng::Rgba8& p) {
    return p.a > 200 && p.r > 200 && p.g > 200 && p.b > 200;
}

TEST(Textures, EveryTextureHasPaint) {
    const auto& t = textures();
    for (const auto& tex : {t.crosshair, t.scopeOverlay, t.splashLogo, t.fireIcon, t.scopeIcon,
                            t.reloadIcon, t.switchIcon, t.breathIcon, t.button, t.panel, t.lockIcon,
                            t.coinIcon, t.healthBarFill, t.white}) {
        ASSERT_NE(tex, nullptr);
        SCOPED_TRACE(tex->name());
        EXPECT_GT(tex->width(), 0);
        EXPECT_GT(tex->height(), 0);
        EXPECT_GT(countPixels(*tex, [](const eng::Rgba8& p) { return p.a > 128; }), 0);
    }
}

TEST(Textures, ScopeIsBlackOutsideClearInsideWithAThinReticle) {
    const eng::Texture& s = *textures().scopeOverlay;
    ASSERT_EQ(s.width(), s.height());
    const int n = s.width(), c = n / 2;
    const eng::Rgba8 black{0, 0, 0, 255};
    for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}, {n / 7, n / 7}})
        EXPECT_EQ(s.pixel(x, y), black) << x << "," << y;
    // The very centre is clear, and so is the field between the hairs.
    EXPECT_EQ(s.pixel(c, c).a, 0);
    EXPECT_EQ(s.pixel(c + n / 8, c + n / 8).a, 0);
    EXPECT_EQ(s.pixel(c - n / 5, c + n / 9).a, 0);
    // A thin hair crosses the middle: dark on the line, clear a few pixels beside it.
    EXPECT_GT(s.pixel(c + n / 7, c).a, 128);
    EXPECT_EQ(s.pixel(c + n / 7, c + 6).a, 0);
    // The rim darkens a little before the black begins.
    const int rim = static_cast<int>(c + 0.68f * c);
    const eng::Rgba8 dusk = s.pixel(rim, rim);
    EXPECT_GT(dusk.a, 20);
    EXPECT_LT(dusk.a, 200);
}

TEST(Textures, AimMarksAndLogoAreLightOnClear) {
    const auto& t = textures();
    EXPECT_LE(t.crosshair->width(), 64);
    EXPECT_GT(countPixels(*t.crosshair, brightOpaque), 20);
    EXPECT_EQ(t.crosshair->pixel(0, 0).a, 0);
    // The title fills a good part of the logo in near-white; the corners stay clear.
    const eng::Texture& logo = *t.splashLogo;
    EXPECT_GT(countPixels(logo, brightOpaque), logo.width() * logo.height() / 10);
    EXPECT_EQ(logo.pixel(0, 0).a, 0);
    EXPECT_EQ(logo.pixel(logo.width() - 1, logo.height() - 1).a, 0);
}

TEST(Textures, TouchIconsAreRoundWithALightGlyph) {
    const auto& t = textures();
    for (const auto& icon : {t.fireIcon, t.scopeIcon, t.reloadIcon, t.switchIcon, t.breathIcon}) {
        SCOPED_TRACE(icon->name());
        const int n = icon->width();
        ASSERT_EQ(n, icon->height());
        EXPECT_EQ(icon->pixel(0, 0).a, 0);
        EXPECT_EQ(icon->pixel(n - 1, n - 1).a, 0);
        EXPECT_GT(icon->pixel(n / 2, n / 8).a, 0); // inside the disc
        int glyph = 0;
        for (int y = n / 4; y < 3 * n / 4; ++y)
            for (int x = n / 4; x < 3 * n / 4; ++x)
                glyph += brightOpaque(icon->pixel(x, y)) ? 1 : 0;
        EXPECT_GT(glyph, n * n / 40);
    }
}

TEST(Textures, RoundedRectangleKeepsCornersClearAndShowsRimAndFill) {
    const eng::Vec4 fill = Palette::kAmber, rim = eng::kColorBlack;
    auto tex = content::Textures::roundedRect(200, 80, 20.0f, fill, rim, 4.0f, "Test");
    EXPECT_EQ(tex->pixel(0, 0).a, 0);
    EXPECT_EQ(tex->pixel(199, 79).a, 0);
    const eng::Rgba8 mid = tex->pixel(100, 40);
    EXPECT_EQ(mid.a, 255);
    EXPECT_NEAR(mid.r, fill.x * 255.0f, 1.0f);
    EXPECT_NEAR(mid.g, fill.y * 255.0f, 1.0f);
    const eng::Rgba8 edge = tex->pixel(100, 2);
    EXPECT_EQ(edge.a, 255);
    EXPECT_EQ(edge.r, 0);
}

// Large panels paint their edge rows once and copy the straight middle: every pixel must come
// out as painting the whole area would make it, for thin and thick rims, radii large and small,
// odd sizes, a translucent fill, and boxes too low to have a middle.
TEST(Textures, RoundedRectangleMatchesTheWholeAreaPainted) {
    struct Case {
        int width, height;
        float radius, rimWidth;
    };
    const Case cases[] = {{640, 360, 18.0f, 3.0f}, {301, 97, 44.0f, 0.0f}, {120, 40, 0.3f, 5.0f},
                          {90, 600, 30.0f, 12.0f}, {64, 9, 20.0f, 2.0f},   {200, 6, 2.0f, 1.0f}};
    const eng::Vec4 fill{0.2f, 0.25f, 0.3f, 0.85f}, rim{0.5f, 0.55f, 0.6f, 0.9f};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.width) + "x" + std::to_string(k.height) + " radius " +
                     std::to_string(k.radius) + " rim " + std::to_string(k.rimWidth));
        content::Painter p(k.width, k.height);
        const eng::Vec2 c(static_cast<float>(k.width) * 0.5f, static_cast<float>(k.height) * 0.5f);
        const eng::Vec2 half = c - eng::Vec2(1.0f);
        const float r = std::min({k.radius, half.x, half.y});
        if (k.rimWidth > 0.0f)
            p.fill([&](eng::Vec2 q) { return content::sdf::roundBox(q, c, half, r); }, rim);
        p.fill(
            [&](eng::Vec2 q) {
                return content::sdf::roundBox(q, c, half - eng::Vec2(k.rimWidth),
                                              std::max(r - k.rimWidth, 0.0f));
            },
            fill);
        const eng::TexturePtr whole = p.toTexture("Whole");
        const eng::TexturePtr fast = content::Textures::roundedRect(k.width, k.height, k.radius,
                                                                    fill, rim, k.rimWidth, "Fast");
        int differ = 0;
        for (int y = 0; y < k.height; ++y)
            for (int x = 0; x < k.width; ++x) {
                const eng::Rgba8 a = whole->pixel(x, y), b = fast->pixel(x, y);
                differ += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a ? 1 : 0;
            }
        EXPECT_EQ(differ, 0);
    }
}

} // namespace
