#include "Paratroper_Rotation.h"

#include "EnemyRules.h"
#include "levelplay/Score_Count.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace {
// Binding and the delayed call share this text, since invoke finds the method by its bound name.
constexpr const char* kParachuate = "Parachuate";
}

void Paratroper_Rotation::bindMethods(eng::MethodBinder<Paratroper_Rotation>& m) {
    m.bind("Hit", &Paratroper_Rotation::Hit);
    m.bind(kParachuate, &Paratroper_Rotation::Parachuate);
    m.bind("Shooting", &Paratroper_Rotation::Shooting);
    m.bind("Death", &Paratroper_Rotation::Death);
}

void Paratroper_Rotation::onStart() {
    pA = true;
    // Overwrites any speed set on the component before its first step.
    speed = kDescentSpeed;
    anim = getComponent<eng::Animator>();
}

void Paratroper_Rotation::onUpdate() {
    const float dt = engine().time().deltaTime;
    if (Isdead) {
        IsShooting = false;
    } else if (IsShooting) {
        rules::setState(anim, rules::kStateShooting);
        if (rules::fireRhythm(time, dt)) rules::shootPlayer(*this);
    }
    // Without a landing point he hangs where he was dropped.
    eng::GameObject* landing = pointa.get();
    if (!landing) return;
    eng::Transform& t = transform();
    if (pA) {
        targetPoint = landing->transform().position();
        const eng::Vec3 position = t.position();
        if (position != targetPoint)
            t.setPosition(eng::math::moveTowards(position, targetPoint, speed * dt));
        facePlayer();
    }
    const eng::Vec3 at = t.position();
    const eng::Vec3 point = landing->transform().position();
    if (std::abs(at.x - point.x) <= kLandingReach && std::abs(at.z - point.z) <= kLandingReach)
        invoke(kParachuate, kParachuteDelay);
}

void Paratroper_Rotation::facePlayer() {
    const eng::GameObject* player = rules::findPlayer(engine(), player_);
    if (!player) return;
    eng::Transform& t = transform();
    const eng::Vec3 from = t.position();
    const eng::Vec3 to = player->transform().position();
    // Turned only when he or the player moved, so that physics need not resync his collider.
    if (faced_ && from == facedFrom_ && to == facedTo_) return;
    t.lookAt(to);
    faced_ = true;
    facedFrom_ = from;
    facedTo_ = to;
}

void Paratroper_Rotation::Parachuate() {
    if (eng::GameObject* chute = Parachut.get()) engine().destroy(*chute);
    Shooting();
}

void Paratroper_Rotation::Shooting() {
    rules::setState(anim, rules::kStateShooting);
    IsShooting = !Isdead;
}

void Paratroper_Rotation::Hit() {
    IsShooting = true;
    enemyhealth -= kHitDamage;
    // From 50 points the first bullet leaves 15 and the second brings -20, which kills.
    if (enemyhealth <= 0) Death();
}

void Paratroper_Rotation::Death() {
    // Killed, scored and counted once, whatever hits the body afterwards.
    if (Isdead) return;
    rules::setState(anim, rules::kStateDead);
    if (auto* box = getComponent<eng::BoxCollider>()) box->setEnabled(false);
    IsShooting = false;
    Isdead = true;
    if (Score_Count* score = Score_Count::Instance()) score->Add_Score();
    if (rules::countKill()) rules::completeLevel();
}
