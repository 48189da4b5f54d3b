#include "AS_Bullet.h"

#include "CombatFeed.h"
#include "DebugLine.h"
#include "EnemyStatus.h"
#include "Enemy_static.h"
#include "Movement_11.h"
#include "Paratroper_Rotation.h"
#include "TextForm.h"
#include "movement.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kit/AS_BulletHiter.h"
#include "platform/kit/ActionCamera.h"
#include "platform/kit/ActionPreset.h"
#include "platform/kit/Hit_Head.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/MeshRenderer.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kStretchMask = eng::maskFromInt(AS_Bullet::ignoreWalkThru);

bool listed(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Unit direction, or zero for a zero vector.
eng::Vec3 direction(const eng::Vec3& v) {
    const float length = glm::length(v);
    // Dividing by a zero length would give NaN, which would then spread into the cone test.
    return length > 0.0f ? v / length : eng::Vec3{0.0f};
}

} // namespace

bool AS_Bullet::tagCheck(const std::string& tag) const {
    return !listed(IgnoreTag, tag);
}

bool AS_Bullet::tagDestroyerCheck(const std::string& tag) const {
    return listed(DestroyerTag, tag);
}

bool AS_Bullet::hitedCheck(eng::Collider& collider) {
    for (const auto& counted : hittedList)
        if (counted.get() == &collider) return false;
    hittedList.emplace_back(&collider);
    return true;
}

void AS_Bullet::onCreate() {
    initialPosition = transform().position();
    if (eng::ActionCamera* camera = eng::ActionCamera::find(engine())) {
        actionPreset = camera->GetPresets();
        if (eng::ActionPreset* preset = actionPreset.get()) preset->Shoot(gameObject());
    }
    if (auto* renderer = getComponent<eng::MeshRenderer>()) renderer->setEnabled(true);
}

void AS_Bullet::onStart() {
    eng::Transform& t = transform();
    initialVelocity = t.forward() * ForceShoot;
    initialDirection = t.forward();
    latestPosition = t.position();
    eng::Rigidbody* body = getComponent<eng::Rigidbody>();
    if (body) {
        body->setMass(1.0f);
        body->setDrag(0.0f);
        body->setAngularDrag(0.0f);
    }
    hited = false;
    firsthited = false;
    destroyed = false;
    CombatFeed::RoundFired();
    if (!RayShoot(true)) {
        if (body && body->useGravity())
            PredictionTrajectory();
        else
            FirstDetectTarget();
    }
    engine().destroy(gameObject(), static_cast<float>(LifeTime));
    if (body) body->setVelocity(initialVelocity);
    if (glm::length(initialVelocity) > 0.0f) t.setForward(direction(initialVelocity));
}

void AS_Bullet::onFixedUpdate() {
    if (eng::Rigidbody* body = getComponent<eng::Rigidbody>()) {
        const eng::Vec3 velocity = body->velocity();
        if (glm::length(velocity) > 0.0f) transform().setForward(direction(velocity));
    }
    // An ended bullet casts no more rays, though it still turns and its position is still recorded
    // until the object goes. Once a later stretch has processed a hit, the look-ahead stops too.
    if (!destroyed) {
        RayShoot(false);
        if (!hited) RunningDetectTarget();
    }
    latestPosition = transform().position();
}

void AS_Bullet::onUpdate() {
    runningmMagnitude = glm::distance(latestPosition, transform().position());
    if (runningmMagnitude <= 0.0f) runningmMagnitude = kStillTravel;
}

eng::Vec3 AS_Bullet::flightDirection() const {
    if (const eng::Rigidbody* body = getComponent<eng::Rigidbody>()) {
        const eng::Vec3 velocity = body->velocity();
        if (glm::length(velocity) > 0.0f) return direction(velocity);
    }
    return transform().forward();
}

float AS_Bullet::overlapWith(const eng::Vec3& end, const eng::Vec3& d, float& length) const {
    // Back far enough to cover the last stretch's end by the margin; only that margin is new
    // ground twice over, since a still bullet tests the same stretch on every step anyway.
    const float covered = std::max(length, glm::dot(end - stretchEnd_, d) + kStretchOverlap);
    const float overlap = covered - length;
    length = covered;
    return overlap;
}

bool AS_Bullet::dealtBefore(const eng::RaycastHit& hit, float overlap) const {
    if (!hit.collider || hit.distance > overlap) return false;
    return std::any_of(lastStruck_.begin(), lastStruck_.end(),
                       [&](const auto& c) { return c.get() == hit.collider; });
}

bool AS_Bullet::RayShoot(bool first) {
    const eng::Vec3 d = first ? initialDirection : flightDirection();
    float length = std::max(first ? FirstRaylength : runningmMagnitude, kMinStretch);
    const eng::Vec3 end = first ? initialPosition + d * length : transform().position();
    const float overlap = first ? 0.0f : overlapWith(end, d, length);
    const eng::Vec3 start = first ? initialPosition : end - d * length;
    if (lineRenderer) drawStretch(start, d, length);

    eng::PhysicsWorld::of(engine()).raycastAll(start, d, length, kStretchMask, hits_);
    candidates_.clear();
    struck_.clear();
    struckEnemy_ = struckHead_ = killed_ = false;
    for (std::size_t i = 0; i < hits_.size(); ++i) {
        const eng::RaycastHit& hit = hits_[i];
        if (dealtBefore(hit, overlap)) continue;
        if (candidate(hit))
            candidates_.push_back({static_cast<std::int32_t>(i),
                                   glm::distance(initialPosition, hit.point),
                                   hit.collider->name()});
        if (!hit.collider) continue;
        struck_.emplace_back(hit.collider);
        routeByTag(hit.gameObject());
        eng::Log::info("all cast " + hit.collider->name());
    }
    stretchEnd_ = end;
    lastStruck_.swap(struck_);
    std::sort(candidates_.begin(), candidates_.end(),
              [](const casthit& a, const casthit& b) { return a.distance < b.distance; });

    // Every candidate is processed, up to the limit, even once the bullet has ended.
    bool processed = false;
    for (const casthit& c : candidates_) {
        if (hitcount >= HitCountMax) break;
        processed = true;
        process(hits_[static_cast<std::size_t>(c.index)], d, first);
    }
    if (struckEnemy_) {
        if (!roundStruck_) CombatFeed::RoundStruck();
        roundStruck_ = true;
        CombatFeed::EnemyHit(struckHead_, killed_);
    }
    if (destroyed) {
        if (eng::ActionPreset* preset = actionPreset.get()) preset->OnBulletDestroy();
        engine().destroy(gameObject(), kEndedSeconds);
    }
    return processed;
}

bool AS_Bullet::candidate(const eng::RaycastHit& hit) {
    if (!hit.collider) return false;
    // The angle is taken from the creation point, not from the bullet's present position. A point
    // 10 ahead and 10 aside has cosine 0.71 and passes; 10 ahead and 20 aside has 0.45 and fails.
    // A hit on the creation point itself gives a zero direction and fails.
    if (glm::dot(direction(hit.point - initialPosition), initialDirection) <= kConeCosine)
        return false;
    const std::string& tag = hit.collider->tag();
    // hitedCheck records the collider, so it must come last: a hit refused by the tag tests is
    // then not marked as counted.
    return tagCheck(tag) && tag != gameObject().tag() && hitedCheck(*hit.collider);
}

void AS_Bullet::routeByTag(eng::GameObject& struck) {
    const bool alive = enemystatus::of(struck).alive;
    route(struck);
    if (!alive) return;
    struckEnemy_ = true;
    if (enemystatus::of(struck).alive) return;
    killed_ = true;
    CombatFeed::EnemyKilled(struck); // before the receivers: the kill camera asks of it
}

// The tag route; its damage by tag is in EnemyRules.h.
void AS_Bullet::route(eng::GameObject& struck) {
    const std::string& tag = struck.tag();
    if (tag == movement::kTag) {
        if (auto* walker = struck.getComponent<movement>()) walker->Hit();
    } else if (tag == Enemy_static::kTag) {
        if (auto* soldier = struck.getComponent<Enemy_static>()) soldier->Hit();
    } else if (tag == Movement_11::kTag) {
        if (auto* unit = struck.getComponent<Movement_11>()) unit->Hit();
    } else if (tag == Paratroper_Rotation::kTag) {
        if (auto* trooper = struck.getComponent<Paratroper_Rotation>()) trooper->Hit();
    }
}

// The receiver route; the kit's head and body factors are named in EnemyRules.h.
void AS_Bullet::process(const eng::RaycastHit& hit, const eng::Vec3& d, bool first) {
    (first ? firsthited : hited) = true;
    eng::GameObject& struck = hit.gameObject();
    if (auto* body = struck.getComponent<eng::Rigidbody>())
        body->addForce(d * static_cast<float>(HitForce));
    const eng::Quat surface = hit.transform ? hit.transform->rotation() : eng::kQuatIdentity;
    eng::GameObject* effect = nullptr;
    if (auto* receiver = struck.getComponent<eng::AS_BulletHiter>()) {
        struckHead_ = struckHead_ || dynamic_cast<eng::Hit_Head*>(receiver) != nullptr;
        if (receiver->ParticleHit)
            effect = engine().spawn(receiver->ParticleHit, hit.point, surface);
        if (eng::ActionPreset* preset = actionPreset.get(); preset && !firsthited)
            preset->TargetHited(gameObject(), *receiver, hit.point);
        transform().setPosition(hit.point);
        receiver->OnHit(hit, *this);
    } else if (ParticleHit) {
        effect = engine().spawn(ParticleHit, hit.point, surface);
    }
    if (effect) {
        effect->transform().setForward(hit.normal);
        engine().destroy(*effect, kEffectSeconds);
    }
    hitcount += 1;
    if (DestroyWhenHit || hitcount >= HitCountMax || tagDestroyerCheck(hit.collider->tag()))
        destroyed = true;
}

void AS_Bullet::drawStretch(const eng::Vec3& start, const eng::Vec3& d, float length) {
    eng::GameObject* line = engine().spawn(lineRenderer, start, eng::kQuatIdentity);
    if (!line) return;
    if (auto* drawn = line->getComponent<DebugLine>()) {
        drawn->setPosition(0, start);
        drawn->setPosition(1, start + d * length);
    }
    line->setName("laser " + textform::number(length) + " direction " + textform::vector(d));
    engine().destroy(*line, kLineSeconds);
}

// Applies the same tag filter as candidate, but without the cone and without counting, so a
// collider seen ahead can still be hit later.
bool AS_Bullet::detectable(const eng::RaycastHit& hit) const {
    if (!hit.collider) return false;
    const std::string& tag = hit.collider->tag();
    return tagCheck(tag) && tag != gameObject().tag();
}

eng::AS_BulletHiter* AS_Bullet::reportable(const eng::RaycastHit& hit) const {
    // A result other than null also means that the preset is there, which is why the callers use
    // actionPreset without a test.
    if (!actionPreset || firsthited || !hit.collider) return nullptr;
    return hit.gameObject().getComponent<eng::AS_BulletHiter>();
}

void AS_Bullet::RunningDetectTarget() {
    const eng::Transform& t = transform();
    const auto hit =
        eng::PhysicsWorld::of(engine()).raycast(t.position(), t.forward(), RunningRaylength);
    // Only the one hit that raycast gives is judged; if it is filtered out, nothing else on the
    // ray is tried in this step.
    if (!hit || !detectable(*hit)) return;
    if (eng::AS_BulletHiter* receiver = reportable(*hit))
        actionPreset->TargetDetected(gameObject(), *receiver, hit->point);
}

void AS_Bullet::FirstDetectTarget() {
    const eng::Transform& t = transform();
    eng::PhysicsWorld::of(engine()).raycastAll(t.position(), t.forward(), DetectorLength,
                                               eng::kDefaultRaycastMask, hits_);
    for (const eng::RaycastHit& hit : hits_) {
        if (!detectable(hit)) continue;
        if (eng::AS_BulletHiter* receiver = reportable(hit))
            actionPreset->FirstDetected(gameObject(), *receiver, hit.point);
    }
}

void AS_Bullet::PredictionTrajectory() {
    const eng::Rigidbody* body = getComponent<eng::Rigidbody>();
    const eng::Vec3 g =
        body && body->useGravity() ? eng::PhysicsWorld::of(engine()).gravity() : eng::Vec3{0.0f};
    const int steps = static_cast<int>(DetectorLength);
    const float speed = glm::length(initialVelocity);
    // A zero speed would divide by zero in dt; the negated comparison refuses a NaN speed as well.
    if (steps < 1 || !(speed > 0.0f)) return;
    // One step is the time taken to fly 1 unit at launch speed. At 1500 units per second and 2000
    // steps the forecast spans 2000 / 1500 = 1.33 s.
    const float dt = 1.0f / speed;
    eng::Vec3 p = initialPosition;
    eng::Vec3 v = initialVelocity;
    for (int k = 1;; ++k) {
        // Exact for constant gravity as long as v is still the velocity at p, so v is advanced
        // only afterwards.
        const eng::Vec3 next = p + v * dt + 0.5f * g * dt * dt;
        v += g * dt;
        if (RayPrediction(p, next) || k >= steps) return;
        p = next;
    }
}

bool AS_Bullet::RayPrediction(const eng::Vec3& lastpos, const eng::Vec3& currentpos) {
    eng::PhysicsWorld::of(engine()).raycastAll(lastpos, currentpos - lastpos, kPredictionRay,
                                               eng::kDefaultRaycastMask, hits_);
    for (const eng::RaycastHit& hit : hits_) {
        if (eng::AS_BulletHiter* receiver = reportable(hit)) {
            actionPreset->FirstDetected(gameObject(), *receiver, hit.point);
            // Ends the whole forecast at the first receiver, so this path reports at most one,
            // whereas FirstDetectTarget can report several.
            return true;
        }
    }
    return false;
}
