#include "Movement_11.h"

#include "EnemyRules.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/CharacterMover.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace {

// Within reach in x and in z; height is ignored.
bool reached(const eng::Vec3& unit, const eng::Handle<eng::GameObject>& point, float reach) {
    const eng::GameObject* p = point.get();
    if (!p) return false;
    const eng::Vec3 at = p->transform().position();
    return std::abs(unit.x - at.x) <= reach && std::abs(unit.z - at.z) <= reach;
}

} // namespace

void Movement_11::bindMethods(eng::MethodBinder<Movement_11>& m) {
    m.bind("Hit", &Movement_11::Hit);
    m.bind("Shooting", &Movement_11::Shooting);
    m.bind("Death", &Movement_11::Death);
    m.bind("SpeedUp", &Movement_11::SpeedUp);
    m.bind("FireSound", &Movement_11::FireSound);
}

void Movement_11::onStart() {
    isMoving = true;
    pA = true;
    Controller = getComponent<eng::CharacterMover>();
    anim = getComponent<eng::Animator>();
    scoreText = rules::findScoreLabel(engine());
}

void Movement_11::onUpdate() {
    const float dt = engine().time().deltaTime;
    if (isShooting && rules::fireRhythm(time, dt)) rules::shootPlayer(*this);
    if (!isMoving) return;
    isShooting = false;
    rules::setState(anim, isWalking ? rules::kStateWalking : rules::kStateMoving);
    if (!isDriving) return;
    travel(dt);
    checkArrivals();
}

void Movement_11::travel(float dt) {
    eng::Handle<eng::GameObject>* point = nullptr;
    eng::Vec3* aim = nullptr;
    eng::Quat* facing = nullptr;
    // The flags are tested in order, so the first one set wins; the pointers pick that leg's
    // waypoint and stored fields.
    if (pA) {
        point = &pointa, aim = &targetPoint, facing = &targetRotation;
    } else if (pB) {
        point = &pointb, aim = &targetPoint1, facing = &targetRotation1;
    } else if (pC) {
        point = &pointc, aim = &targetPoint2, facing = &targetRotation2;
    } else if (pD) {
        point = &pointd, aim = &targetPoint3, facing = &targetRotation3;
    }
    eng::GameObject* p = point ? point->get() : nullptr;
    if (!p) return; // no target, or its waypoint left unset: the unit stands
    eng::Transform& t = transform();
    const eng::Vec3 position = t.position();
    *aim = p->transform().position();
    *facing = eng::math::lookRotation(*aim - position, eng::kVecUp);
    t.setRotation(eng::math::slerp(t.rotation(), *facing, kTurnRate * dt));
    t.setPosition(eng::math::moveTowards(position, *aim, speed * dt));
}

void Movement_11::checkArrivals() {
    const eng::Vec3 at = transform().position();
    auto target = [this](bool a, bool b, bool c, bool d) { pA = a, pB = b, pC = c, pD = d; };
    if (reached(at, pointa, kArrivalReach)) target(false, true, false, false);
    if (reached(at, pointb, kArrivalReach)) target(false, false, true, false);
    if (reached(at, pointc, kArrivalReach)) target(false, false, false, true);
    if (reached(at, pointd, kArrivalReach)) {
        if (StopTruck) speed = 0.0f;
        if (pD) ++circuitEnds;
        target(true, false, false, false);
    }
}

void Movement_11::Hit() {
    isWalking = false;
    isMoving = false;
    Shooting();
    enemyHealth -= kHitDamage;
    alertComrades();
    // Checked last, so Death's state and cleared isShooting replace what Shooting and the alert
    // set.
    if (enemyHealth <= 0) Death();
}

void Movement_11::alertComrades() {
    rules::alertWithin(*this, kTag, kAlertRange, Enemies, [](eng::GameObject& other) {
        if (auto* comrade = other.getComponent<Movement_11>()) comrade->Shooting();
    });
}

void Movement_11::Shooting() {
    if (isdead) return;
    rules::setState(anim, rules::kStateShooting);
    isShooting = true;
    isWalking = false;
    isMoving = false;
    rules::lookAtPlayer(*this);
}

void Movement_11::Death() {
    // The unit keeps its collider after death: further bullets must not kill, pay or count it
    // again.
    if (isdead) return;
    rules::setState(anim, rules::kStateDead);
    isShooting = false;
    isdead = true;
    rules::playScoreClip(scoreText);
    rules::showScoreText(scoreText);
    rules::addCoins(engine());
    if (rules::countKill()) rules::completeLevel();
}

void Movement_11::SpeedUp() {
    // The match is exact, so a unit at any speed other than kCruise keeps it.
    if (speed == kCruise) speed = CurrentSpeed * kSpeedUp;
}

void Movement_11::FireSound() {
    rules::playFireSound(transform().position());
}
