#include "ActionCamera.h"

#include "ActionPreset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Camera.h"

#include <algorithm>

namespace eng {
namespace {

// Bullet time never slows play below this, so a bad preset value cannot pass for a pause.
constexpr float kSlowestTimeScale = 0.05f;
// Room the lens keeps from a surface in front of it, units.
constexpr float kLensClearance = 0.3f;
// What the lens keeps out of: solid things, not effects, triggers or the player's own rig.
constexpr std::uint32_t kLensMask =
    kMaskAll & ~(layerBit(kLayerIgnoreRaycast) | layerBit(kLayerEffects) |
                 layerBit(kLayerTriggers) | layerBit(kLayerPlayer));

} // namespace

ActionCamera* ActionCamera::find(const Engine& engine) {
    return engine.findObjectOfType<ActionCamera>();
}

void ActionCamera::onCreate() {
    camera_ = gameObject().getComponentInChildren<Camera>(true);
    if (Camera* c = camera_.get())
        c->setEnabled(false);
    else
        Log::warning("ActionCamera on \"" + gameObject().name() +
                     "\" has no Camera of its own; bullet time runs without its view");
}

ActionPreset* ActionCamera::GetPresets() {
    if (!isActiveAndEnabled()) return nullptr;
    std::vector<ActionPreset*> presets = gameObject().getComponentsInChildren<ActionPreset>();
    std::erase_if(presets, [](const ActionPreset* p) { return !p->isActiveAndEnabled(); });
    if (presets.empty()) return nullptr;
    if (!randomPreset) return presets.front();
    int pick = engine().random().range(0, static_cast<int>(presets.size()));
    return presets[static_cast<std::size_t>(pick)];
}

bool ActionCamera::mayStart(const ActionPreset& preset, const AS_BulletHiter& receiver) const {
    const Time& t = engine().time();
    if (phase_ != Phase::Idle || !isActiveAndEnabled() || !preset.isActiveAndEnabled())
        return false;
    if (t.timeScale <= 0.0f) return false; // paused
    // `everStarted_` lets the first sequence through: `lastStartGame_` begins at 0, so at game
    // time 3 a cooldown of 10 would otherwise refuse it.
    if (everStarted_ && t.time - lastStartGame_ < cooldownSeconds) return false;
    return preset.caresFor(receiver);
}

bool ActionCamera::follow(ActionPreset& preset, GameObject& bullet, const AS_BulletHiter& receiver,
                          const Vec3& point) {
    if (!mayStart(preset, receiver)) return false;
    begin(preset);
    phase_ = Phase::Follow;
    bullet_ = &bullet;
    target_ = point;
    lastBulletPosition_ = bullet.transform().position();
    lastBulletDirection_ = bullet.transform().forward();
    placeBehind(lastBulletPosition_, lastBulletDirection_);
    lookAt(lastBulletPosition_);
    return true;
}

void ActionCamera::impact(ActionPreset& preset, GameObject& bullet, const AS_BulletHiter& receiver,
                          const Vec3& point) {
    if (phase_ == Phase::Follow) {
        // While one bullet is followed, strikes by others neither end the sequence nor start a new
        // one.
        if (bullet_.get() == &bullet) hold(point);
        return;
    }
    if (!mayStart(preset, receiver)) return;
    begin(preset);
    // The camera is placed once here because Hold only turns it and does not move it.
    placeBehind(point, bullet.transform().forward());
    hold(point);
}

void ActionCamera::bulletEnded() {
    if (phase_ != Phase::Follow) return;
    GameObject* b = bullet_.get();
    // The bullet object may be gone by now; the last position recorded while following then stands
    // in for it.
    hold(b ? b->transform().position() : lastBulletPosition_);
}

void ActionCamera::focusOn(GameObject& object) {
    if (phase_ == Phase::Idle) return;
    focus_ = &object;
    // In Hold only the framed object changes; the hold timer runs on, so a late focus does not
    // lengthen the sequence.
    if (phase_ == Phase::Follow) hold(object.transform().position());
}

void ActionCamera::begin(const ActionPreset& preset) {
    Time& t = engine().time();
    // The values are copied, so changing or disabling the preset in mid-sequence does not affect
    // the running shot.
    shot_ = {preset.timeScale, preset.followDistance, preset.sideOffset, preset.heightOffset,
             preset.holdSeconds};
    startedReal_ = t.realTime;
    lastStartGame_ = t.time;
    everStarted_ = true;
    focus_.reset();
    // A preset value of 3 becomes 1 and 0.01 becomes 0.05. A scale of 0 would also make
    // `onLateUpdate` take its pause exit, freezing the picture until the cap.
    t.timeScale = std::clamp(shot_.timeScale, kSlowestTimeScale, 1.0f);
    if (Camera* c = camera_.get()) {
        c->depth = drawDepth;
        c->setEnabled(true);
    }
}

void ActionCamera::hold(const Vec3& point) {
    phase_ = Phase::Hold;
    target_ = point;
    holdReal_ = engine().time().realTime;
}

void ActionCamera::finish() {
    phase_ = Phase::Idle;
    bullet_.reset();
    focus_.reset();
    if (Camera* c = camera_.get()) c->setEnabled(false);
    Time& t = engine().time();
    if (t.timeScale != 0.0f) t.timeScale = 1.0f; // a pause stays a pause
}

void ActionCamera::onDisable() {
    // No more late updates can end the sequence once this is disabled, so the time scale and the
    // camera are restored here.
    if (phase_ != Phase::Idle) finish();
}

void ActionCamera::onLateUpdate() {
    if (phase_ == Phase::Idle) return;
    const Time& t = engine().time();
    // Tested before the pause check, so the cap can end a sequence during a pause as well;
    // `finish` then leaves the scale at 0.
    if (t.realTime - startedReal_ >= capSeconds) {
        finish();
        return;
    }
    if (t.timeScale <= 0.0f) return; // paused: the picture stands still

    if (phase_ == Phase::Follow) {
        GameObject* b = bullet_.get();
        if (!b) {
            hold(lastBulletPosition_);
        } else {
            Vec3 pos = b->transform().position();
            Vec3 dir = b->transform().forward();
            // A moving body's velocity replaces the forward axis as the direction and carries the
            // position on: at 50 units per second, 0.01 s after the last physics step adds 0.5.
            // Near standstill the division by speed is skipped and the forward axis stays.
            if (const Rigidbody* body = b->getComponent<Rigidbody>()) {
                Vec3 v = body->velocity();
                float speed = glm::length(v);
                if (speed > 1e-3f) dir = v / speed;
                // The body stands where the last physics step left it; draw it where it is now.
                pos += v * static_cast<float>(t.time - t.fixedTime);
            }
            lastBulletPosition_ = pos;
            lastBulletDirection_ = dir;
            // The dot product is the distance still to go along the flight. It is tested for zero
            // or less, not equality, because a fast bullet can jump from in front of the point to
            // behind it between two frames.
            if (glm::dot(target_ - pos, dir) <= 0.0f) {
                hold(target_); // past the point without a strike: hold on it anyway
            } else {
                placeBehind(pos, dir);
                lookAt(pos);
            }
        }
    }
    // Not an `else`: a follow that has just turned into a hold above is framed in this same frame.
    // With `holdSeconds` at 0 it also finishes here.
    if (phase_ == Phase::Hold) {
        GameObject* f = focus_.get();
        lookAt(f ? f->transform().position() : target_);
        if (t.realTime - holdReal_ >= shot_.holdSeconds) finish();
    }
}

void ActionCamera::placeBehind(const Vec3& position, const Vec3& direction) {
    Vec3 right = glm::cross(kVecUp, direction);
    float len = glm::length(right);
    right = len > 1e-4f ? right / len : kVecRight;
    const Vec3 wanted = position - direction * shot_.followDistance + right * shot_.sideOffset +
                        kVecUp * shot_.heightOffset;
    transform().setPosition(clearOfColliders(position, wanted));
}

Vec3 ActionCamera::clearOfColliders(const Vec3& from, const Vec3& wanted) const {
    // Pulled in towards the bullet in front of anything between them, so the lens never
    // sits inside a wall or a body; a read of the world, nothing in it moves.
    const PhysicsWorld* world = PhysicsWorld::find(engine());
    const Vec3 line = wanted - from;
    const float reach = glm::length(line);
    if (!world || reach < 1e-4f) return wanted;
    const auto hit = world->raycast(from, line, reach + kLensClearance, kLensMask);
    if (!hit) return wanted;
    const float keep = std::max(hit->distance - kLensClearance, 0.0f);
    return from + line / reach * std::min(keep, reach);
}

void ActionCamera::lookAt(const Vec3& point) {
    Vec3 d = point - transform().position();
    // Within 0.0001 units of the point there is no direction to look in, so the camera keeps its
    // rotation.
    if (glm::dot(d, d) > 1e-8f) transform().setRotation(math::lookRotation(d, kVecUp));
}

} // namespace eng
