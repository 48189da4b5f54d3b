#include "movement.h"

#include "EnemyManager.h"
#include "EnemyRules.h"
#include "WayPoints.h"
#include "levelplay/GameManager.h"
#include "levelplay/Score_Count.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/physics/CharacterMover.h"
#include "platform/ui/Label.h"

#include <string>

void movement::bindMethods(eng::MethodBinder<movement>& m) {
    m.bind("Hit", &movement::Hit);
    m.bind("Hit2", &movement::Hit2);
    m.bind("Shooting", &movement::Shooting);
    m.bind("Death", &movement::Death);
    m.bind("FireSound", &movement::FireSound);
}

void movement::onStart() {
    anim = getComponent<eng::Animator>();
    controller = getComponent<eng::CharacterMover>();
    points = engine().findWithTag(WayPoints::kHolderTag);
    pathNumber = engine().random().range(0, 2);
    const WayPoints* paths = points ? points->getComponent<WayPoints>() : nullptr;
    if (paths) {
        Path = pathNumber == 0 ? paths->waypoints2 : paths->waypoints;
    } else {
        pathWarned_ = true;
        eng::Log::warning("movement \"" + gameObject().name() + "\": no scene object tagged \"" +
                          WayPoints::kHolderTag + "\" with WayPoints; he walks no path.");
    }
    scoreText = rules::findScoreLabel(engine());
    target = waypoint(0);
    currentDestination = 0;
}

void movement::onUpdate() {
    const float dt = engine().time().deltaTime;
    if (isShooting && rules::fireRhythm(tim, dt)) rules::shootPlayer(*this);
    if (isMoving) walk();
}

void movement::walk() {
    rules::setState(anim, rules::kStateMoving);
    isShooting = false;
    eng::Transform& t = transform();
    if (eng::CharacterMover* mover = controller.get()) mover->simpleMove(t.forward() * speed);
    eng::GameObject* goal = target.get();
    if (!goal) return; // no path: he walks straight on
    const eng::Vec3 at = goal->transform().position();
    dist = glm::distance(at, t.position());
    t.lookAt(at);
    if (dist > kReach) return;
    if (currentDestination < kLastWaypoint) {
        if (eng::GameObject* next = waypoint(currentDestination + 1)) {
            target = next;
            currentDestination += 1;
        }
    } else if (GameManager* gm = GameManager::Instance.get()) {
        gm->LevelFailed();
    }
}

// Checks both the index range and the handle, so callers get either a live object or nullptr and
// need only one test.
eng::GameObject* movement::waypoint(int index) {
    if (index >= 0 && index < static_cast<int>(Path.size()))
        if (eng::GameObject* p = Path[static_cast<std::size_t>(index)].get()) return p;
    if (!pathWarned_) {
        pathWarned_ = true;
        eng::Log::warning("movement \"" + gameObject().name() + "\": path " +
                          std::to_string(pathNumber) + " has no waypoint " + std::to_string(index) +
                          " (it needs six); he stops advancing there.");
    }
    return nullptr;
}

void movement::Hit() {
    // A body is past harm: it must not stand up firing again.
    if (dead_) return;
    // Must be cleared, or the next walk would reset isShooting and the moving animation state.
    isMoving = false;
    // Comes before the damage so that on a fatal hit the dead state set by Death is the last one.
    // From 50 points the first bullet leaves 20 and the second kills.
    Shooting();
    enemyhealth -= kHitDamage;
    if (enemyhealth <= 0) Death();
}

// Takes 60, enough to kill from the default 50 at once. A soldier given more points stops walking
// but is not set firing by this hit.
void movement::Hit2() {
    if (dead_) return;
    isMoving = false;
    enemyhealth -= kHeavyHitDamage;
    if (enemyhealth <= 0) Death();
}

void movement::Shooting() {
    rules::setState(anim, rules::kStateShooting);
    isShooting = true;
    rules::lookAtPlayer(*this);
}

void movement::Death() {
    // Reported, scored and counted once, whatever hits the body afterwards.
    if (dead_) return;
    dead_ = true;
    rules::setState(anim, rules::kStateDead);
    isShooting = false;
    if (eng::CharacterMover* mover = controller.get()) mover->setEnabled(false);
    if (EnemyManager* spawner = EnemyManager::Instance())
        spawner->deathcount = eng::saturatingAdd(spawner->deathcount, 1);
    if (Score_Count* score = Score_Count::Instance()) {
        score->Add_Score();
        score->score = eng::saturatingAdd(score->score, rules::kKillScore);
    }
    rules::playScoreClip(scoreText);
    rules::showScoreText(scoreText);
    if (rules::countKill()) rules::completeLevel();
}

void movement::FireSound() {
    rules::playFireSound(transform().position());
}
