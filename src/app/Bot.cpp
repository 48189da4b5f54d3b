#include "Bot.h"

#include "BotAim.h"
#include "BotTargeting.h"
#include "levelplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Camera.h"
#include "weapon/FPSController.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

static_assert(Bot::kOnTargetShare < BotTargeting::kClearShare,
              "a shot may leave only where the line of fire was found clear");

// Set apart from the run's seed, so that the bot's stream is not the game's.
constexpr std::uint64_t kHumanStream = 0x9e3779b97f4a7c15ULL;

// Share of a new velocity reading that enters the kept estimate.
constexpr float kVelocityBlend = 0.3f;

// What the bot plays with: the rig's aim, its current rifle and the view camera.
struct Rig {
    FPSController* aim = nullptr;
    Gun* gun = nullptr;
    eng::Camera* view = nullptr;
};

Rig rigOf(const GameManager& gm) {
    Rig r;
    eng::GameObject* player = gm.player.get();
    if (!player) return r;
    r.aim = player->getComponent<FPSController>();
    GunHanddle* weapon = player->getComponent<GunHanddle>();
    r.gun = weapon ? weapon->CurrentGun.get() : nullptr;
    r.view = weapon && weapon->FPScamera ? weapon->FPScamera.get()
                                         : (r.aim ? r.aim->FPSCamera.get() : nullptr);
    return r;
}

// How much stronger than its first zoom level the scope magnifies now; 1 unscoped.
float magnification(const Gun& gun, const eng::Camera& view) {
    if (!gun.Zooming || gun.ZoomFOVLists.empty() || view.fieldOfView <= 0.0f) return 1.0f;
    return std::max(1.0f, gun.ZoomFOVLists.front() / view.fieldOfView);
}

// The comparison is strict: with timefire 10 and FireRate 1.5, the gun counts as ready only after
// 11.5.
bool readyToFire(const Gun& gun, double clock) {
    return gun.Active && gun.gunState == Gun::kReady && gun.AmmoIn >= 1 &&
           clock > static_cast<double>(gun.timefire + gun.FireRate);
}

} // namespace

BotHuman* Bot::human() {
    if (skill_ == BotSkill::Steady) return nullptr;
    if (!human_) human_.emplace(profileOf(skill_), seed_ ^ kHumanStream);
    return &*human_;
}

// The velocity may stay as it is, because track() zeroes it on the next sighting when tracked_ is
// false. Miss counts, key waits and passed-over enemies survive on purpose of their own timing.
void Bot::forget() {
    target_.reset();
    tracked_ = false;
    settled_ = 0;
}

void Bot::track(const BotTarget& t) {
    if (target_.get() != t.object.get()) {
        forget();
        target_ = t.object;
    }
    const float dt = engine_.time().deltaTime;
    if (tracked_ && dt > 0.0f)
        velocity_ += ((t.aimPoint - lastPoint_) / dt - velocity_) * kVelocityBlend;
    else if (!tracked_)
        velocity_ = eng::Vec3(0.0f);
    lastPoint_ = t.aimPoint;
    tracked_ = true;
}

void Bot::step(float frameSeconds) {
    scopeWait_ = std::max(0, scopeWait_ - 1);
    reloadWait_ = std::max(0, reloadWait_ - 1);
    BotHuman* person = human();
    if (person) person->tick(frameSeconds);
    eng::Input* input = eng::Input::find(engine_);
    const GameManager* gm = GameManager::Instance.get();
    if (!input || !gm || !gm->isGame || engine_.time().timeScale <= 0.0f) return forget();
    const Rig rig = rigOf(*gm);
    if (!rig.aim || !rig.gun || !rig.view) return forget();
    const Gun& gun = *rig.gun;
    eng::ScriptSource& keys = input->script();
    // Held input lasts half a frame: exactly the coming frame, whatever its rounding.
    const float held = frameSeconds * 0.5f;

    std::vector<BotTarget> targets = targeting_.scan(engine_, *rig.view, target_.get());
    // Enemies passed over wait behind every other one in sight.
    std::erase_if(passedOver_,
                  [&](const PassedOver& p) { return !p.enemy || p.until <= engine_.time().time; });
    for (BotTarget& candidate : targets)
        if (passedOver(*candidate.object)) candidate.inSight = false;
    if (person) person->perceive(targets);
    const BotTarget* t = BotTargeting::pick(targets, target_.get());
    if (!t) forget();
    reload(keys, gun, !t || !t->inSight);
    if (person) person->follow(t ? t->object.get() : nullptr);
    if (!t) return;

    track(*t);
    if (person && !person->ready()) return;
    // Where the bullet will meet him, and, for the steering, where he will be once the aim's
    // own lag has passed, so that the view runs with a moving enemy instead of behind him.
    float flight = t->distance / kBulletSpeed;
    if (person) flight *= person->leadShare();
    const eng::Vec3 point = t->aimPoint + velocity_ * flight;
    const eng::Vec3 ahead = point + velocity_ * BotAim::lagSeconds(*rig.aim, engine_.time());
    // A person steers at, and fires on, where he believes the enemy is.
    eng::Vec3 steerAt = ahead;
    eng::Vec3 fireAt = point;
    float share = BotAim::kGain;
    const bool holdBreath = !person || person->waitsForBreath();
    if (person) {
        const eng::Vec3 eye = rig.view->transform().position();
        person->plan(BotAim::turnTowards(*rig.aim, *rig.view, ahead));
        person->steady(magnification(gun, *rig.view), rig.aim->breathHolderVal);
        steerAt = person->shifted(eye, ahead);
        fireAt = person->shifted(eye, point);
    }
    const AimTurn turn = BotAim::turnTowards(*rig.aim, *rig.view, steerAt);
    if (person) share = person->swingShare(turn, share);
    const eng::Vec2 axes = BotAim::axisFor(*rig.aim, turn, share);
    if (axes.x != 0.0f) keys.setAxis(eng::InputAxis::MouseX, axes.x, held);
    if (axes.y != 0.0f) keys.setAxis(eng::InputAxis::MouseY, axes.y, held);

    if (!gun.Zooming && gun.gunState != Gun::kReloadRequested && scopeWait_ == 0) {
        keys.tap(eng::InputButton::Fire2);
        scopeWait_ = kKeyWaitFrames;
    }
    if (gun.Zooming && holdBreath) keys.hold(eng::Key::LeftShift, held);

    const float distance = std::max(t->distance, 1e-3f);
    const float onShare =
        person && person->fireShare() > 0.0f ? person->fireShare() : kOnTargetShare;
    const float tolerance = glm::degrees(std::atan(onShare * t->radius / distance));
    settled_ = BotAim::offAxis(*rig.view, fireAt) <= tolerance ? settled_ + 1 : 0;
    if (settled_ < kSettleFrames || !gun.Zooming ||
        (holdBreath && rig.aim->breathHolderVal > kBreathHeld) ||
        !readyToFire(gun, engine_.time().time))
        return;
    const eng::Transform& eye = rig.view->transform();
    if (!BotTargeting::clearShot(engine_, *t, eye.position(), eye.forward())) return;
    if (missedTooOften(*t)) return forget();
    keys.tap(eng::InputButton::Fire1);
    ++shots_;
    settled_ = 0;
    shotAt_ = t->object;
    healthAtShot_ = t->health;
    if (person) person->fired();
}

void Bot::reload(eng::ScriptSource& keys, const Gun& gun, bool idle) {
    if (gun.gunState != Gun::kReady || reloadWait_ > 0) return;
    const bool empty = gun.AmmoIn < 1 && gun.Clip < 1;
    const bool low = static_cast<float>(gun.Clip) < kTopUpShare * static_cast<float>(gun.ClipSize);
    const bool wanted = empty || (idle && low && gun.InfinityAmmo);
    // A person reloads a little late.
    if (human_ && !human_->reloadDue(wanted)) return;
    if (wanted) {
        keys.tap(eng::Key::R);
        reloadWait_ = kKeyWaitFrames;
    }
}

bool Bot::missedTooOften(const BotTarget& t) {
    if (shotAt_.get() != t.object.get()) {
        misses_ = 0;
        return false;
    }
    // Any change in health since the last shot clears the count. If three misses were allowed, the
    // third unchanged reading in a row would put the enemy on the list.
    misses_ = t.health == healthAtShot_ ? misses_ + 1 : 0;
    if (misses_ < kMissesAllowed) return false;
    passedOver_.push_back({t.object, engine_.time().time + kPassOverSeconds});
    misses_ = 0;
    // Forgetting the shot lets the enemy start with a clean count when its time on the list is
    // over.
    shotAt_.reset();
    return true;
}

bool Bot::passedOver(const eng::GameObject& enemy) const {
    for (const PassedOver& p : passedOver_)
        if (p.enemy.get() == &enemy) return true;
    return false;
}

} // namespace app
