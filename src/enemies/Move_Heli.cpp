#include "Move_Heli.h"

#include "EnemyRules.h"
#include "Paratroper_Rotation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Each name serves both the binding and the delayed call, which finds its method by this string,
// so the two cannot drift apart.
constexpr const char* kGenerateParatroper = "GenerateParatroper";
constexpr const char* kBactive = "Bactive";
constexpr const char* kCactive = "Cactive";
constexpr const char* kDactive = "Dactive";

// The area is a square: offsets of 0.9 in x and 0.9 in z count as reached at a reach of 1, though
// the distance is about 1.27. An unset waypoint is never reached.
bool reached(const eng::Vec3& heli, const eng::Handle<eng::GameObject>& point, float reach) {
    const eng::GameObject* p = point.get();
    if (!p) return false;
    const eng::Vec3 at = p->transform().position();
    return std::abs(heli.x - at.x) <= reach && std::abs(heli.z - at.z) <= reach;
}

} // namespace

/// One row of the schedule: seconds after the arrival of each drop, and the next leg.
struct Move_Heli::Hover {
    std::vector<float> drops;
    const char* next;
    // Later than the last drop in each row used below, so the drops come before the next leg
    // begins.
    float nextAt;
};

void Move_Heli::bindMethods(eng::MethodBinder<Move_Heli>& m) {
    m.bind(kGenerateParatroper, &Move_Heli::GenerateParatroper);
    m.bind(kBactive, &Move_Heli::Bactive);
    m.bind(kCactive, &Move_Heli::Cactive);
    m.bind(kDactive, &Move_Heli::Dactive);
    m.bind("shooting", &Move_Heli::shooting);
    m.bind("Death", &Move_Heli::Death);
}

void Move_Heli::onStart() {
    isMoving = true;
}

void Move_Heli::onUpdate() {
    if (!isMoving) return;
    const float dt = engine().time().deltaTime;
    if (pA) {
        // Faces a at once; the other legs turn gradually in fly.
        if (eng::GameObject* a = pointa.get()) transform().lookAt(a->transform().position());
        fly(pointa, targetPoint, targetRotation, dt);
    }
    if (pB) fly(pointb, targetPoint1, targetRotation1, dt);
    if (pC) fly(pointc, targetPoint2, targetRotation2, dt);
    if (pD) fly(pointd, targetPoint3, targetRotation3, dt);

    static const Hover atA{{3.0f, 6.0f}, kBactive, 8.0f};
    static const Hover atB{{3.0f, 6.0f, 8.0f, 11.0f}, kCactive, 12.0f};
    static const Hover atC{{3.0f, 6.0f, 9.0f, 12.0f}, kDactive, 13.0f};
    const eng::Vec3 at = transform().position();
    if (pA && reached(at, pointa, kArrivalReach)) hover(atA);
    if (pB && reached(at, pointb, kArrivalReach)) hover(atB);
    if (pC && reached(at, pointc, kArrivalReach)) hover(atC);
    if (pD && reached(at, pointd, kArrivalReach)) pB = pC = pD = false;
}

void Move_Heli::fly(const eng::Handle<eng::GameObject>& point, eng::Vec3& aim, eng::Quat& facing,
                    float dt) {
    eng::GameObject* p = point.get();
    if (!p) return; // a waypoint left unset: the helicopter hovers
    eng::Transform& t = transform();
    const eng::Vec3 position = t.position();
    aim = p->transform().position();
    facing = eng::math::lookRotation(aim - position, eng::kVecUp);
    // At 0.02 s a frame the fraction is 0.04, so each frame closes 4% of the remaining turn.
    t.setRotation(eng::math::slerp(t.rotation(), facing, kTurnRate * dt));
    t.setPosition(eng::math::moveTowards(position, aim, speed * dt));
}

void Move_Heli::hover(const Hover& row) {
    for (float at : row.drops)
        invoke(kGenerateParatroper, at);
    invoke(row.next, row.nextAt);
    // If the flags stayed set, the next update would find the waypoint reached again and queue the
    // whole row a second time.
    pA = pB = pC = pD = false;
}

void Move_Heli::GenerateParatroper() {
    eng::Transform& t = transform();
    trooper = engine().spawn(Paratrooper, t.position(), t.rotation());
    eng::GameObject* dropped = trooper.get();
    Paratroper_Rotation* para = dropped ? dropped->getComponent<Paratroper_Rotation>() : nullptr;
    const bool inRange = EnemyNumber >= 0 && EnemyNumber < static_cast<int>(trooperpoints.size());
    if (para && inRange) {
        para->pointa = trooperpoints[static_cast<std::size_t>(EnemyNumber)];
    } else if (dropped && !pointsWarned_) {
        pointsWarned_ = true;
        eng::Log::warning("Move_Heli \"" + gameObject().name() + "\": " +
                          (para ? "no landing point " + std::to_string(EnemyNumber) +
                                      " in trooperpoints (" + std::to_string(trooperpoints.size()) +
                                      " given)"
                                : std::string("the dropped copy carries no Paratroper_Rotation")) +
                          "; it stays where it was dropped.");
    }
    // Counted even when no point was assigned, so later drops keep their own index.
    EnemyNumber += 1;
}

void Move_Heli::Bactive() {
    pA = false, pB = true, pC = false, pD = false;
}

void Move_Heli::Cactive() {
    pA = false, pB = false, pC = true, pD = false;
}

void Move_Heli::Dactive() {
    pA = false, pB = false, pC = false, pD = true;
}

void Move_Heli::shooting() {
    rules::setState(anim, rules::kStateShooting);
    isShooting = true;
}

void Move_Heli::Death() {
    rules::setState(anim, rules::kStateDead);
    isShooting = false;
}
