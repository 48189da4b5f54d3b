#include "CombatHudBuilder.h"

#include "ScreenWidgets.h"
#include "content/assets/Painter.h"
#include "hud/CombatHud.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace content {
namespace {

using screens::Place;

constexpr eng::Vec4 kBlood = eng::colorFromHex(0xd0281e);

// Four strokes round an empty centre, on the diagonals.
eng::TexturePtr makeTick() {
    constexpr int kSize = 128;
    Painter p(kSize, kSize);
    const eng::Vec2 c{kSize * 0.5f};
    for (const eng::Vec2 d :
         {eng::Vec2(1, 1), eng::Vec2(-1, 1), eng::Vec2(1, -1), eng::Vec2(-1, -1)}) {
        const eng::Vec2 u = glm::normalize(d);
        p.fill([&](eng::Vec2 q) { return sdf::segment(q, c + u * 24.0f, c + u * 56.0f, 10.0f); },
               eng::Vec4(1.0f));
    }
    return p.toTexture("hit-tick");
}

// Clear in the middle, opaque at the rim, as an ellipse over the screen's shape.
eng::TexturePtr makeRim() {
    constexpr int kW = 192, kH = 108;
    auto t = std::make_shared<eng::Texture>(kW, kH, eng::Rgba8{}, "damage-rim");
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float u = (x + 0.5f) / kW * 2.0f - 1.0f, v = (y + 0.5f) / kH * 2.0f - 1.0f;
            const float a = std::clamp((std::sqrt(u * u + v * v) - 0.7f) / 0.6f, 0.0f, 1.0f);
            t->setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(255.0f * a * a)});
        }
    return t;
}

// Opaque at one edge (the left one, or the right one when `rightSide`), fading inwards.
eng::TexturePtr makeBand(bool rightSide) {
    constexpr int kW = 128, kH = 4;
    auto t = std::make_shared<eng::Texture>(kW, kH, eng::Rgba8{},
                                            rightSide ? "damage-right" : "damage-left");
    for (int x = 0; x < kW; ++x) {
        const float from = rightSide ? (kW - 1 - x) : x;
        const float a = std::pow(1.0f - from / kW, 2.0f);
        for (int y = 0; y < kH; ++y)
            t->setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(255.0f * a)});
    }
    return t;
}

eng::Image& overlay(eng::GameObject& parent, const char* name, eng::TexturePtr texture,
                    eng::Vec2 min, eng::Vec2 max) {
    eng::Image& image = screens::addImage(parent, name, {}, std::move(texture), kBlood);
    image.stretch(min, max);
    image.preserveAspect = false;
    image.blocksPointer = false;
    image.setAlpha(0.0f);
    return image;
}

} // namespace

void buildCombatHud(eng::GameObject& play, eng::GameObject& healthBox) {
    eng::GameObject& root = play.createChild("CombatHud");
    root.addComponent<eng::Widget>().stretch();

    auto& flash = root.addComponent<hud::DamageFlash>();
    flash.rim = &overlay(root, "DamageRim", makeRim(), {0.0f, 0.0f}, {1.0f, 1.0f});
    flash.left = &overlay(root, "DamageLeft", makeBand(false), {0.0f, 0.0f}, {0.28f, 1.0f});
    flash.right = &overlay(root, "DamageRight", makeBand(true), {0.72f, 0.0f}, {1.0f, 1.0f});
    flash.healthBox = healthBox.getComponent<eng::Widget>();

    auto& markers = root.addComponent<hud::HitMarkers>();
    eng::Image& tick = screens::addImage(
        root, "HitMarker",
        Place{{0.5f, 0.5f}, {0.0f, 0.0f}, {hud::HitMarkers::kTickSize, hud::HitMarkers::kTickSize}},
        makeTick());
    tick.blocksPointer = false;
    tick.setAlpha(0.0f);
    markers.tick = &tick;
    eng::Label& callout =
        screens::addLabel(root, "HeadshotText", hud::HitMarkers::kHeadshotText,
                          Place{{0.5f, 0.5f}, {0.0f, 140.0f}, {640.0f, 90.0f}},
                          {64.0f, true, eng::TextAlign::Center, hud::HitMarkers::kKillRed});
    callout.setAlpha(0.0f);
    markers.callout = &callout;
    // On a slate backing under the clock: legible on bright sky, and the scope's upper post
    // runs behind it instead of through it.
    eng::Panel& box = screens::addPanel(
        root, "TargetsBox", Place{{0.5f, 0.0f}, {0.0f, 160.0f}, {320.0f, 58.0f}, {0.5f, 0.0f}});
    box.blocksPointer = false;
    screens::addLabel(box.gameObject(), "TargetsCaption", "TARGETS",
                      Place{{0.5f, 0.5f}, {-12.0f, 2.0f}, {150.0f, 40.0f}, {1.0f, 0.5f}},
                      {26.0f, true, eng::TextAlign::Right, eng::colorFromHex(0xffffff, 0.7f)});
    markers.targets =
        &screens::addLabel(box.gameObject(), "TargetsText", hud::HitMarkers::targetsText(0, 0),
                           Place{{0.5f, 0.5f}, {12.0f, 0.0f}, {150.0f, 48.0f}, {0.0f, 0.5f}},
                           {38.0f, true, eng::TextAlign::Left});
}

} // namespace content
