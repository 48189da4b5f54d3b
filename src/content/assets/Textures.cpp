#include "Textures.h"

#include "Painter.h"
#include "TextureRecipes.h"
#include "levelplay/Palette.h"

#include <iterator>

namespace content {
namespace {

// A white rounded bar with a highlight along its top: the health bar's fill.
eng::TexturePtr healthBar() {
    constexpr int kW = 256, kH = 32;
    Painter p(kW, kH);
    const eng::Vec2 c(kW * 0.5f, kH * 0.5f);
    p.fill(
        [&](eng::Vec2 q) {
            return sdf::roundBox(q, c, eng::Vec2(kW * 0.5f - 1, kH * 0.5f - 1), 10.0f);
        },
        {0.86f, 0.86f, 0.86f, 1.0f});
    // The highlight is centred at y 16 - 5 = 11 with half height 4, so it covers y 7 to 15, just
    // above the middle.
    p.fill(
        [&](eng::Vec2 q) {
            return sdf::roundBox(q, c - eng::Vec2(0, 5), eng::Vec2(kW * 0.5f - 6, 4.0f), 4.0f);
        },
        {1.0f, 1.0f, 1.0f, 0.9f});
    return p.toTexture("HealthBarFill");
}

// A white button face: lighter at the top, a darker rim, so a tint reads as a raised key.
eng::TexturePtr buttonFace() {
    constexpr int kW = 512, kH = 128;
    constexpr float kRadius = 44.0f;
    Painter p(kW, kH);
    const eng::Vec2 c(kW * 0.5f, kH * 0.5f);
    const eng::Vec2 half(kW * 0.5f - 1, kH * 0.5f - 1);
    p.fill([&](eng::Vec2 q) { return sdf::roundBox(q, c, half, kRadius); },
           {0.72f, 0.72f, 0.72f, 1.0f});
    // Half size and radius both shrink by 5, so the darker rim keeps the same width round the
    // corners as along the sides.
    p.fill([&](eng::Vec2 q) { return sdf::roundBox(q, c, half - eng::Vec2(5.0f), kRadius - 5.0f); },
           {0.92f, 0.92f, 0.92f, 1.0f});
    // Centred at y 64 - 18 = 46 with half height 18, this covers y 28 to 64, the upper half only.
    // The radius equals the half height, which makes the ends full half circles.
    p.fill(
        [&](eng::Vec2 q) {
            return sdf::roundBox(q, c - eng::Vec2(0, 18), eng::Vec2(half.x - 22, 18.0f), 18.0f);
        },
        {1.0f, 1.0f, 1.0f, 0.7f});
    return p.toTexture("Button");
}

// One picture a step: each falls between two frames of a page that paints them as it runs.
using Step = void (*)(Textures&);
constexpr Step kSteps[] = {
    [](Textures& t) { t.crosshair = recipes::crosshair(); },
    [](Textures& t) { t.scopeOverlay = recipes::scopeOverlay(Textures::kScopeSize); },
    [](Textures& t) { t.splashLogo = Textures::logo(); },
    [](Textures& t) { t.fireIcon = recipes::fireIcon(Textures::kIconSize); },
    [](Textures& t) { t.scopeIcon = recipes::scopeIcon(Textures::kIconSize); },
    [](Textures& t) { t.reloadIcon = recipes::reloadIcon(Textures::kIconSize); },
    [](Textures& t) { t.switchIcon = recipes::switchIcon(Textures::kIconSize); },
    [](Textures& t) { t.breathIcon = recipes::breathIcon(Textures::kIconSize); },
    [](Textures& t) { t.button = buttonFace(); },
    [](Textures& t) {
        t.panel = Textures::roundedRect(512, 320, 18.0f, Palette::kPanel,
                                        eng::colorFromHex(0x3a424c, 0.9f), 3.0f, "Panel");
    },
    [](Textures& t) { t.lockIcon = recipes::lockIcon(128); },
    [](Textures& t) { t.coinIcon = recipes::coinIcon(128); },
    [](Textures& t) { t.healthBarFill = healthBar(); },
    [](Textures& t) {
        t.white = std::make_shared<eng::Texture>(4, 4, eng::Rgba8{255, 255, 255, 255}, "White");
    },
};

// The set made a step at a time (a build without threads), or all at once by get().
struct Pending {
    Textures made;
    std::size_t next = 0;
    bool taken = false;
    bool step() {
        if (next < std::size(kSteps)) kSteps[next++](made);
        return next >= std::size(kSteps);
    }
};

Pending& pending() {
    static Pending p;
    return p;
}

} // namespace

const Textures& Textures::get() {
    static const Textures textures = [] {
        Pending& p = pending();
        while (!p.step()) {
        }
        p.taken = true;
        return std::move(p.made);
    }();
    return textures;
}

bool Textures::makeSome() {
    Pending& p = pending();
    return p.taken || p.step();
}

const eng::TexturePtr& Textures::logo() {
    static const eng::TexturePtr logo = recipes::splashLogo();
    return logo;
}

Textures Textures::build() {
    Textures t;
    for (Step step : kSteps)
        step(t);
    return t;
}

eng::TexturePtr Textures::roundedRect(int width, int height, float radius, const eng::Vec4& fill,
                                      const eng::Vec4& rim, float rimWidth, std::string name) {
    Painter p(width, height);
    const eng::Vec2 c(static_cast<float>(p.width()) * 0.5f, static_cast<float>(p.height()) * 0.5f);
    const eng::Vec2 half = c - eng::Vec2(1.0f);
    const float r = std::min({radius, half.x, half.y});
    const float inset = std::max(rimWidth, 0.0f);
    const eng::Vec2 innerHalf = half - eng::Vec2(inset);
    const float innerR = std::max(r - inset, 0.0f);
    // Away from the top and bottom edges (a pixel inside both boxes' straight sides) every row
    // comes out the same, since coverage saturates: paint one of them and copy it. Large panels
    // cost their edges, not their area.
    const float straight = std::min(half.y - r, innerHalf.y - innerR) - 1.0f;
    const int bandFirst = static_cast<int>(std::ceil(c.y - straight - 0.5f));
    const int bandLast = static_cast<int>(std::floor(c.y + straight - 0.5f));
    auto paint = [&](eng::Vec2 lo, eng::Vec2 hi) {
        if (rimWidth > 0.0f)
            p.fillIn(
                lo, hi, [&](eng::Vec2 q) { return sdf::roundBox(q, c, half, r); }, rim);
        p.fillIn(
            lo, hi, [&](eng::Vec2 q) { return sdf::roundBox(q, c, innerHalf, innerR); }, fill);
    };
    const float w = static_cast<float>(p.width());
    if (bandLast - bandFirst < 2) {
        paint({0.0f, 0.0f}, {w, static_cast<float>(p.height())});
    } else {
        // fillIn widens its box by a pixel each way: the rows are bounded to stay apart.
        paint({0.0f, 0.0f}, {w, static_cast<float>(bandFirst) - 1.0f});
        paint({0.0f, static_cast<float>(bandFirst) + 1.0f}, {w, static_cast<float>(bandFirst)});
        paint({0.0f, static_cast<float>(bandLast) + 2.0f}, {w, static_cast<float>(p.height())});
        p.repeatRow(bandFirst, bandFirst + 1, bandLast);
    }
    return p.toTexture(std::move(name));
}

} // namespace content
