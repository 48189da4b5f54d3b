#include "Enemy_static.h"

#include "EnemyRules.h"
#include "Movement_11.h"
#include "TyreRotation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterMover.h"
#include "platform/ui/Label.h"

void Enemy_static::bindMethods(eng::MethodBinder<Enemy_static>& m) {
    m.bind("Hit", &Enemy_static::Hit);
    m.bind("Shooting", &Enemy_static::Shooting);
    m.bind("Death", &Enemy_static::Death);
    m.bind("FireSound", &Enemy_static::FireSound);
    m.bind("InvokeLevelComplete", &Enemy_static::startLevelComplete);
}

void Enemy_static::onStart() {
    anim = getComponent<eng::Animator>();
    controller = getComponent<eng::CharacterMover>();
    scoreText = rules::findScoreLabel(engine());
}

void Enemy_static::onUpdate() {
    if (isshooting && rules::fireRhythm(time, engine().time().deltaTime)) rules::shootPlayer(*this);
    if (isIdle) {
        rules::setState(anim, rules::kStateIdle);
        isshooting = false;
    }
}

void Enemy_static::Hit() {
    isIdle = false;
    if (intruck) {
        // The test is exact, so a truck sped up from a CurrentSpeed of 3 to 15 is left alone by
        // the next hit.
        if (Movement_11* unit = truck())
            if (unit->speed == kTruckCruise) unit->speed = unit->CurrentSpeed * kTruckSpeedUp;
    } else {
        Shooting();
    }
    // With the default 50 points, the first hit leaves 20 and the second -10, which leads to
    // Death.
    enemyHealth -= kHitDamage;
    alertComrades();
    // Death comes last, so its state and its cleared isshooting override what the alert may have
    // just set on this soldier.
    if (enemyHealth <= 0) Death();
}

void Enemy_static::alertComrades() {
    rules::alertWithin(*this, kTag, kAlertRange, enemies, [](eng::GameObject& other) {
        if (auto* comrade = other.getComponent<Enemy_static>()) comrade->Shooting();
    });
}

void Enemy_static::Shooting() {
    if (isdead) return;
    rules::setState(anim, rules::kStateShooting);
    isIdle = false;
    isshooting = true;
    rules::lookAtPlayer(*this);
}

void Enemy_static::Death() {
    // A body that takes another bullet is not killed, paid for or counted a second time.
    if (isdead) return;
    rules::setState(anim, rules::kStateDead);
    isdead = true;
    rules::showScoreText(scoreText);
    rules::addCoins(engine());
    rules::playScoreClip(scoreText);
    if (intruck) {
        if (Movement_11* unit = truck()) unit->speed = 0.0f;
        if (TyreRotation* turner = wheels()) turner->setEnabled(false);
    }
    isshooting = false;
    if (eng::CharacterMover* mover = controller.get()) mover->setEnabled(false);
    if (rules::countKill()) startLevelComplete();
}

void Enemy_static::FireSound() {
    rules::playFireSound(transform().position());
}

eng::Routine Enemy_static::InvokeLevelComplete() {
    co_await eng::WaitRealSeconds{kCompleteDelay};
    rules::completeLevel();
}

void Enemy_static::startLevelComplete() {
    startRoutine(InvokeLevelComplete());
}

Movement_11* Enemy_static::truck() {
    eng::GameObject* parent = gameObject().parent();
    Movement_11* unit = parent ? parent->getComponent<Movement_11>() : nullptr;
    if (!unit && !truckWarned_) {
        truckWarned_ = true;
        eng::Log::warning("Enemy_static \"" + gameObject().name() +
                          "\" rides a truck, but its parent carries no Movement_11; the truck "
                          "steps are skipped.");
    }
    return unit;
}

TyreRotation* Enemy_static::wheels() {
    eng::GameObject* parent = gameObject().parent();
    if (!parent) return nullptr; // truck() has said so already
    const auto& children = parent->children();
    // More than 8 children are needed for index 8 to exist.
    TyreRotation* turner = static_cast<int>(children.size()) > kWheelChild
                               ? children[kWheelChild]->getComponent<TyreRotation>()
                               : nullptr;
    if (!turner && !wheelsWarned_) {
        wheelsWarned_ = true;
        eng::Log::warning("Enemy_static \"" + gameObject().name() + "\": truck \"" +
                          parent->name() +
                          "\" has no TyreRotation on its ninth child; the wheels "
                          "are not stopped.");
    }
    return turner;
}
