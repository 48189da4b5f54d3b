#include "DangerHudBuilder.h"

#include "ScreenWidgets.h"
#include "content/assets/Painter.h"
#include "content/assets/Sounds.h"
#include "hud/LowHealthWarning.h"
#include "hud/SquadCallout.h"
#include "hud/ThreatMarkers.h"
#include "levelplay/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace content {
namespace {

using screens::Place;

constexpr int kArrowSteps = 16;
constexpr int kMarkers = 4;
constexpr float kArrowSize = 84.0f;
constexpr eng::Vec4 kThreatRed = eng::colorFromHex(0xff4a32);
constexpr eng::Vec4 kVignetteRed = eng::colorFromHex(0x5a0806);

// A bold wedge pointing out from the screen's centre at `degrees` clockwise from up, with a
// dark rim so it reads on sand and sky alike.
eng::TexturePtr makeArrow(float degrees) {
    constexpr int kSize = 96;
    Painter p(kSize, kSize);
    const eng::Vec2 c{kSize * 0.5f};
    const float r = glm::radians(degrees);
    const eng::Vec2 out{std::sin(r), -std::cos(r)}, side{-out.y, out.x};
    const eng::Vec2 tip = c + out * 38.0f, left = c - out * 20.0f + side * 30.0f,
                    right = c - out * 20.0f - side * 30.0f, notch = c - out * 6.0f;
    const std::vector<eng::Vec2> wedge{tip, left, notch, right};
    p.fill([&](eng::Vec2 q) { return sdf::polygon(q, wedge) - 3.0f; },
           eng::colorFromHex(0x1b2026, 0.8f));
    p.fill([&](eng::Vec2 q) { return sdf::polygon(q, wedge); }, eng::Vec4(1.0f));
    return p.toTexture("threat-arrow-" + std::to_string(static_cast<int>(degrees)));
}

// Clear over most of the screen, closing in from the corners and edges.
eng::TexturePtr makeVignette() {
    constexpr int kW = 192, kH = 108;
    auto t = std::make_shared<eng::Texture>(kW, kH, eng::Rgba8{}, "low-health-vignette");
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float u = (x + 0.5f) / kW * 2.0f - 1.0f, v = (y + 0.5f) / kH * 2.0f - 1.0f;
            const float a = std::clamp((std::sqrt(u * u + v * v) - 0.4f) / 0.8f, 0.0f, 1.0f);
            t->setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(255.0f * a)});
        }
    return t;
}

void buildMarkers(eng::GameObject& root) {
    auto& markers = root.addComponent<hud::ThreatMarkers>();
    for (int i = 0; i < kArrowSteps; ++i)
        markers.arrows.push_back(makeArrow(360.0f * static_cast<float>(i) / kArrowSteps));
    for (int i = 0; i < kMarkers; ++i) {
        eng::Image& m = screens::addImage(root, "ThreatMarker" + std::to_string(i),
                                          screens::centred({kArrowSize, kArrowSize}),
                                          markers.arrows.front(), kThreatRed);
        m.blocksPointer = false;
        m.setAlpha(0.0f);
        markers.markers.emplace_back(&m);
    }
}

void buildCallout(eng::GameObject& root) {
    auto& callout = root.addComponent<hud::SquadCallout>();
    // Under the clock and the targets readout, clear of the scope's centre.
    eng::Panel& box = screens::addPanel(root, "SquadCallout",
                                        Place{{0.5f, 0.0f}, {0.0f, 236.0f}, {760.0f, 76.0f}});
    box.blocksPointer = false;
    screens::addLabel(box.gameObject(), "Text", hud::SquadCallout::kText,
                      Place{{0.5f, 0.5f}, {0.0f, 0.0f}, {740.0f, 60.0f}},
                      {38.0f, true, eng::TextAlign::Center, Palette::kAmber});
    callout.box = &box;
}

} // namespace

eng::Image& addLowHealthVignette(eng::GameObject& hud) {
    eng::Image& v = screens::addImage(hud, "LowHealthVignette", {}, makeVignette(), kVignetteRed);
    v.stretch();
    v.fullBleed = true;
    v.preserveAspect = false;
    v.blocksPointer = false;
    v.setAlpha(0.0f);
    return v;
}

void buildDangerHud(eng::GameObject& play, eng::Image& vignette, GameManager& gm) {
    eng::GameObject& root = play.createChild("DangerHud");
    root.addComponent<eng::Widget>().stretch();
    buildMarkers(root);
    buildCallout(root);
    auto& warning = root.addComponent<hud::LowHealthWarning>();
    warning.fill = gm.playerHealthImg;
    warning.vignette = &vignette;
    warning.heartbeat = Sounds::get().heartbeat;
    auto& source = root.addComponent<eng::AudioSource>();
    source.setPlayOnAwake(false);
    warning.source = &source;
}

} // namespace content
