#include "CombatHud.h"

#include "enemies/CombatFeed.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelManager.h"
#include "levelplay/Palette.h"
#include "levelplay/Player_EnergyBar.h"
#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "weapon/GunHanddle.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hud {
namespace {

constexpr float kKillTickScale = 1.45f;
constexpr int kFullHealth = 200;
// A shot counts as from one side when it comes this far off the view's forward axis.
constexpr float kSideShare = 0.2f;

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
            t->color = kill                                ? HitMarkers::kKillRed
                       : kind == CombatFeed::HitKind::Head ? Palette::kAmber
                                                           : Palette::kText;
            const float size = HitMarkers::kTickSize * (kill ? kKillTickScale : 1.0f);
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

} // namespace hud
