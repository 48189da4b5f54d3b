#include "CombatHud.h"

#include "content/assets/Painter.h"
#include "content/assets/Palette.h"
#include "content/scenes/ScreenWidgets.h"
#include "enemies/CombatFeed.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelManager.h"
#include "levelplay/Player_EnergyBar.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "weapon/GunHanddle.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {
namespace {

using screens::Place;

constexpr eng::Vec4 kBlood = eng::colorFromHex(0xd0281e);
constexpr eng::Vec4 kKillRed = eng::colorFromHex(0xff3b2b);
constexpr float kTickSize = 84.0f;
constexpr float kKillTickScale = 1.45f;
constexpr int kFullHealth = 200;
// A shot counts as from one side when it comes this far off the view's forward axis.
constexpr float kSideShare = 0.2f;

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

float fadeOver(double since, float seconds) {
    if (since < 0.0) return 0.0f;
    const float k = 1.0f - static_cast<float>(since) / seconds;
    return k > 0.0f ? k : 0.0f;
}

} // namespace

// --- Hit markers -------------------------------------------------------------------------------

std::string HitMarkers::targetsText(int kills, int count) {
    return std::to_string(kills) + " / " + std::to_string(count);
}

void HitMarkers::onUpdate() {
    const double now = engine().time().realTime;
    if (const CombatFeed* feed = CombatFeed::Instance.get(); feed && feed->hits != seenHits_) {
        seenHits_ = feed->hits;
        tickAt_ = now;
        const CombatFeed::HitKind kind = feed->lastHit;
        const bool kill =
            kind == CombatFeed::HitKind::Kill || kind == CombatFeed::HitKind::HeadKill;
        if (eng::Image* t = tick.get()) {
            t->color = kill                                ? kKillRed
                       : kind == CombatFeed::HitKind::Head ? Palette::kAmber
                                                           : Palette::kText;
            const float size = kTickSize * (kill ? kKillTickScale : 1.0f);
            t->place({0.5f, 0.5f}, {0.0f, 0.0f}, {size, size});
        }
        if (kind == CombatFeed::HitKind::HeadKill) calloutAt_ = now;
    }
    if (eng::Image* t = tick.get())
        t->setAlpha(fadeOver(tickAt_ < 0.0 ? -1.0 : now - tickAt_, kTickSeconds));
    if (eng::Label* c = callout.get()) {
        const float k = fadeOver(calloutAt_ < 0.0 ? -1.0 : now - calloutAt_, kCalloutSeconds);
        c->setAlpha(std::min(1.0f, k * 3.0f)); // holds, then fades in its last third
    }
    if (eng::Label* label = targets.get()) {
        const GameManager* gm = GameManager::Instance.get();
        const LevelManager* levels = LevelManager::Instance();
        label->text =
            targetsText(gm ? gm->enemyKillCounter : 0, levels ? levels->GetEnemyCount() : 0);
    }
}

// --- Damage flash ------------------------------------------------------------------------------

float DamageFlash::strengthAt(int health) {
    const float lost = 1.0f - std::clamp(static_cast<float>(health) / kFullHealth, 0.0f, 1.0f);
    return 0.5f + lost * 0.5f;
}

int DamageFlash::sideOf(const eng::Transform& view, const eng::Vec3& from) {
    const eng::Vec3 to = from - view.position();
    if (glm::dot(to, to) < 1e-8f) return 0;
    const float across = glm::dot(glm::normalize(to), view.right());
    return across < -kSideShare ? -1 : across > kSideShare ? 1 : 0;
}

void DamageFlash::onStart() {
    if (const Player_EnergyBar* bar = Player_EnergyBar::Instance())
        lastHealth_ = bar->player_health;
    if (const CombatFeed* feed = CombatFeed::Instance.get()) seenShots_ = feed->shotsTaken;
    if (const eng::Widget* box = healthBox.get()) {
        restMin_ = box->offsetMin;
        restMax_ = box->offsetMax;
    }
}

void DamageFlash::begin(int health) {
    flashAt_ = engine().time().realTime;
    strength_ = strengthAt(health);
    side_ = 0;
    const CombatFeed* feed = CombatFeed::Instance.get();
    if (!feed || feed->shotsTaken == seenShots_) return;
    seenShots_ = feed->shotsTaken;
    const GunHanddle* weapons = GunHanddle::Instance();
    if (const eng::Camera* view = weapons ? weapons->FPScamera.get() : nullptr)
        side_ = sideOf(view->transform(), feed->lastShotFrom);
}

void DamageFlash::shake(float t) {
    eng::Widget* box = healthBox.get();
    if (!box) return;
    const float k = fadeOver(flashAt_ < 0.0 ? -1.0 : t, kShakeSeconds);
    const eng::Vec2 offset{kShakePixels * k * std::sin(t * 55.0f), 0.0f};
    box->offsetMin = restMin_ + offset;
    box->offsetMax = restMax_ + offset;
}

void DamageFlash::onUpdate() {
    if (const Player_EnergyBar* bar = Player_EnergyBar::Instance()) {
        if (bar->player_health < lastHealth_) begin(bar->player_health);
        lastHealth_ = bar->player_health;
    }
    const float t =
        flashAt_ < 0.0 ? -1.0f : static_cast<float>(engine().time().realTime - flashAt_);
    const float k = fadeOver(t, kFlashSeconds);
    const float a = strength_ * k * k;
    if (eng::Image* r = rim.get()) r->setAlpha(a * 0.8f);
    if (eng::Image* l = left.get()) l->setAlpha(side_ < 0 ? a : 0.0f);
    if (eng::Image* r = right.get()) r->setAlpha(side_ > 0 ? a : 0.0f);
    shake(t);
}

// --- Building ----------------------------------------------------------------------------------

void buildCombatHud(eng::GameObject& play, eng::GameObject& healthBox) {
    eng::GameObject& root = play.createChild("CombatHud");
    root.addComponent<eng::Widget>().stretch();

    auto& flash = root.addComponent<DamageFlash>();
    flash.rim = &overlay(root, "DamageRim", makeRim(), {0.0f, 0.0f}, {1.0f, 1.0f});
    flash.left = &overlay(root, "DamageLeft", makeBand(false), {0.0f, 0.0f}, {0.28f, 1.0f});
    flash.right = &overlay(root, "DamageRight", makeBand(true), {0.72f, 0.0f}, {1.0f, 1.0f});
    flash.healthBox = healthBox.getComponent<eng::Widget>();

    auto& markers = root.addComponent<HitMarkers>();
    eng::Image& tick = screens::addImage(
        root, "HitMarker", Place{{0.5f, 0.5f}, {0.0f, 0.0f}, {kTickSize, kTickSize}}, makeTick());
    tick.blocksPointer = false;
    tick.setAlpha(0.0f);
    markers.tick = &tick;
    eng::Label& callout = screens::addLabel(root, "HeadshotText", HitMarkers::kHeadshotText,
                                            Place{{0.5f, 0.5f}, {0.0f, 140.0f}, {640.0f, 90.0f}},
                                            {64.0f, true, eng::TextAlign::Center, kKillRed});
    callout.setAlpha(0.0f);
    markers.callout = &callout;
    screens::addLabel(root, "TargetsCaption", "TARGETS",
                      Place{{0.5f, 0.0f}, {-10.0f, 166.0f}, {200.0f, 40.0f}, {1.0f, 0.0f}},
                      {26.0f, true, eng::TextAlign::Right, eng::colorFromHex(0xffffff, 0.7f)});
    markers.targets =
        &screens::addLabel(root, "TargetsText", HitMarkers::targetsText(0, 0),
                           Place{{0.5f, 0.0f}, {10.0f, 160.0f}, {200.0f, 48.0f}, {0.0f, 0.0f}},
                           {38.0f, true, eng::TextAlign::Left});
}

} // namespace content
