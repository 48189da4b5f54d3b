#include "SoldierAnimation.h"

#include "SoldierModel.h"
#include "SoldierRig.h"
#include "enemies/EnemyRules.h"
#include "platform/animation/ControllerBuilder.h"

#include <utility>
#include <vector>

namespace content {
namespace {

using eng::Vec3;
namespace rig = soldierrig;

// Where every joint is at one moment; angles in degrees.
struct Pose {
    // The defaults are the rig's rest values, so a pose that names only a few joints leaves the
    // others at rest, with the rifle at ease.
    Vec3 bodyPos = rig::kBody, body{0.0f};
    Vec3 torsoPos = rig::kWaist, torso{0.0f};
    Vec3 head{0.0f};
    Vec3 leftArm{0.0f}, rightArm{0.0f};
    Vec3 leftLeg{0.0f}, rightLeg{0.0f};
    Vec3 riflePos = rig::kRifleAtEase, rifle = rig::kRifleAtEaseAngles;
};

using Keys = std::vector<std::pair<float, Pose>>;

// Every state writes every joint, so nothing of the state before lingers.
eng::Timeline posed(float length, eng::WrapMode wrap, const Keys& keys) {
    eng::Timeline t;
    t.length = length;
    t.wrap = wrap;
    // Picks one joint out of each pose through a member pointer, so all tracks of a timeline share
    // the same key times.
    auto track = [&](Vec3 Pose::*field) {
        std::vector<eng::Keyframe<Vec3>> out;
        for (const auto& [time, pose] : keys)
            out.push_back({time, pose.*field});
        return out;
    };
    t.position(SoldierPaths::kBody, track(&Pose::bodyPos));
    t.eulerRotation(SoldierPaths::kBody, track(&Pose::body));
    t.position(SoldierPaths::kTorso, track(&Pose::torsoPos));
    t.eulerRotation(SoldierPaths::kTorso, track(&Pose::torso));
    t.eulerRotation(SoldierPaths::kHead, track(&Pose::head));
    t.eulerRotation(SoldierPaths::kLeftArm, track(&Pose::leftArm));
    t.eulerRotation(SoldierPaths::kRightArm, track(&Pose::rightArm));
    t.eulerRotation(SoldierPaths::kLeftLeg, track(&Pose::leftLeg));
    t.eulerRotation(SoldierPaths::kRightLeg, track(&Pose::rightLeg));
    t.position(SoldierPaths::kRifle, track(&Pose::riflePos));
    t.eulerRotation(SoldierPaths::kRifle, track(&Pose::rifle));
    return t;
}

// posed() leaves the flash out. States that don't fire key it to false at 0, which hides a flash
// still showing if the firing loop is left during its 0.07 seconds.
void flash(eng::Timeline& t, std::vector<eng::Keyframe<bool>> keys) {
    t.active(SoldierPaths::kMuzzleFlash, std::move(keys));
}

// Standing at ease: the rifle held in front, the right hand on its grip and the left on its
// fore-end (arm angles solved for the hands to sit on the rifle).
Pose atEase() {
    Pose p;
    p.rightArm = {-28.0f, -48.0f, 10.0f};
    p.leftArm = {-46.0f, -30.0f, 46.0f};
    p.leftLeg = {0.0f, 0.0f, -3.0f};
    p.rightLeg = {0.0f, 0.0f, 3.0f};
    return p;
}

// Rifle in the shoulder, aimed straight ahead.
Pose aiming() {
    Pose p;
    p.riflePos = {0.08f, 0.48f, 0.34f};
    p.rifle = {0.0f, -3.0f, 0.0f};
    p.rightArm = {-78.0f, -54.0f, 34.0f};
    p.leftArm = {-70.0f, -30.0f, 62.0f};
    p.head = {6.0f, 0.0f, -6.0f};
    p.leftLeg = {-7.0f, 0.0f, -5.0f};
    p.rightLeg = {7.0f, 0.0f, 5.0f};
    return p;
}

// Standing about, in one of three ways: looking round (0), the weight on one leg and the rifle
// tipped forward (1), or shifting the feet and settling the grip (2). Body, torso and head move
// alike in all three, so the head's collider goes where it always went; only legs, arms and
// rifle differ.
eng::Timeline idle(int variant) {
    Pose a = atEase(), breathe = atEase(), look = atEase();
    breathe.torsoPos.y += 0.008f;
    look.head = {0.0f, 18.0f, 0.0f};
    look.torsoPos.y += 0.008f;
    if (variant == 1) {
        for (Pose* p : {&a, &breathe, &look}) {
            p->leftLeg = {-4.0f, 0.0f, -7.0f};
            p->rightLeg = {6.0f, 0.0f, 2.0f};
        }
        breathe.rifle.x += 8.0f;
        breathe.rightArm.x -= 6.0f;
        breathe.leftArm.x += 4.0f;
    } else if (variant == 2) {
        look.leftLeg = {-6.0f, 0.0f, -6.0f};
        look.rightLeg = {4.0f, 0.0f, 6.0f};
        breathe.riflePos.y += 0.03f;
        breathe.rightArm.x -= 4.0f;
        breathe.leftArm.x -= 5.0f;
    }
    return posed(4.0f, eng::WrapMode::Loop,
                 {{0.0f, a}, {1.4f, breathe}, {2.0f, look}, {2.8f, breathe}, {4.0f, a}});
}

// A stride cycle: legs swing `swing` degrees either way, the body bobs twice per cycle.
eng::Timeline stride(float seconds, float swing, float bob, const Pose& upper) {
    Pose left = upper, pass = upper, right = upper, pass2 = upper;
    // The leg angles of `upper` are replaced outright, so the slight outward splay of the standing
    // poses is lost in a stride.
    left.leftLeg = {-swing, 0.0f, 0.0f};
    left.rightLeg = {swing, 0.0f, 0.0f};
    right.leftLeg = {swing, 0.0f, 0.0f};
    right.rightLeg = {-swing, 0.0f, 0.0f};
    pass.leftLeg = pass.rightLeg = pass2.leftLeg = pass2.rightLeg = Vec3(0.0f);
    // The torso rises as the legs pass each other, and is lowest when they are furthest apart.
    pass.torsoPos.y += bob;
    pass2.torsoPos.y += bob;
    // The sway is added to the torso angles of `upper`, so the run keeps its forward lean.
    left.torso.z += 2.0f;
    right.torso.z -= 2.0f;
    // Keys fall on the quarters of the cycle: a one-second walk has them at 0, 0.25, 0.5, 0.75 and
    // 1, where `left` returns to close the loop.
    const float q = seconds * 0.25f;
    return posed(seconds, eng::WrapMode::Loop,
                 {{0.0f, left}, {q, pass}, {2.0f * q, right}, {3.0f * q, pass2}, {seconds, left}});
}

eng::Timeline walking() {
    return stride(1.0f, 24.0f, 0.025f, atEase());
}

eng::Timeline moving() {
    // A run at low ready: leaning in, rifle forward and down.
    Pose p = aiming();
    p.torso = {12.0f, 0.0f, 0.0f};
    p.head = {-10.0f, 0.0f, 0.0f};
    p.riflePos = {0.06f, 0.36f, 0.36f};
    p.rifle = {22.0f, -6.0f, 0.0f};
    p.rightArm = {-62.0f, -24.0f, 0.0f};
    p.leftArm = {-64.0f, 18.0f, 12.0f};
    return stride(0.7f, 38.0f, 0.05f, p);
}

eng::Timeline raise() {
    // Ends on exactly the pose the firing loop starts with, so the handover doesn't jump; Hold
    // keeps that pose once the end is reached.
    eng::Timeline t = posed(SoldierFiring::kRaiseSeconds, eng::WrapMode::Hold,
                            {{0.0f, atEase()}, {SoldierFiring::kRaiseSeconds, aiming()}});
    flash(t, {{0.0f, false}});
    return t;
}

eng::Timeline shooting() {
    // With a loop of 3 seconds and the shot at 2.65, the keys fall at 0, 1.325, 2.65, 2.7, 2.95
    // and 3. The shot must stay more than 0.1 seconds before the loop's end, or the kick and the
    // return to aim would be out of order.
    const float shot = SoldierFiring::kShotAt, loop = SoldierFiring::kLoopSeconds;
    Pose aim = aiming(), drift = aiming(), kick = aiming();
    drift.torso = {1.0f, 2.0f, 0.0f};
    // The recoil is an offset from the aiming pose: the rifle moves back 0.06 units and its muzzle
    // tips up 9 degrees.
    kick.riflePos.z -= 0.06f;
    kick.rifle.x -= 9.0f;
    kick.torso = {-4.0f, 0.0f, 0.0f};
    kick.head.x -= 3.0f;
    eng::Timeline t = posed(loop, eng::WrapMode::Loop,
                            {{0.0f, aim},
                             {shot * 0.5f, drift},
                             {shot, aim},
                             {shot + 0.05f, kick},
                             {loop - 0.05f, aim},
                             {loop, aim}});
    // The flash and the sound event share the shot's time, so moving kShotAt moves both along with
    // the kick.
    flash(t, {{0.0f, false}, {shot, true}, {shot + SoldierFiring::kFlashSeconds, false}});
    t.event(shot, SoldierFiring::kFireEvent);
    return t;
}

eng::Timeline dead() {
    // Hit: he buckles forward, then goes over backwards and lies still, arms flung out.
    Pose stand = atEase(), buckle = atEase(), down = atEase(), settle = atEase();
    buckle.torso = {18.0f, 0.0f, 4.0f};
    buckle.head = {15.0f, 0.0f, 0.0f};
    buckle.rightArm = {-20.0f, 0.0f, -10.0f};
    buckle.leftArm = {-30.0f, 0.0f, 10.0f};
    // The two lying poses share their limbs and differ only in the body, set after this loop; the
    // lower bodyPos.y of `down` must come after it or be overwritten.
    for (Pose* p : {&down, &settle}) {
        p->bodyPos = {0.0f, 0.16f, 0.0f};
        p->torso = {-6.0f, 0.0f, 0.0f};
        p->head = {-10.0f, 28.0f, 0.0f};
        p->leftArm = {-10.0f, 0.0f, -80.0f};
        p->rightArm = {-20.0f, 0.0f, 75.0f};
        p->leftLeg = {-8.0f, 0.0f, -10.0f};
        p->rightLeg = {0.0f, 0.0f, 6.0f};
        p->riflePos = {0.5f, 0.25f, -0.1f};
        p->rifle = {90.0f, 0.0f, 15.0f}; // flat on the ground beside him
    }
    // He tips 4 degrees past flat at 0.85 seconds and rolls back to 90 by 1.0, which reads as a
    // small bounce.
    down.body = {-94.0f, 0.0f, 0.0f};
    down.bodyPos.y = 0.13f;
    settle.body = {-90.0f, 0.0f, 0.0f};
    eng::Timeline t =
        posed(1.2f, eng::WrapMode::Hold,
              {{0.0f, stand}, {0.18f, buckle}, {0.85f, down}, {1.0f, settle}, {1.2f, settle}});
    flash(t, {{0.0f, false}});
    return t;
}

std::shared_ptr<const eng::AnimatorController> build(int idleVariant) {
    const char* param = rules::kEnemyState;
    eng::ControllerBuilder b("Soldier");
    b.intParameter(param, 0);
    auto idleT = idle(idleVariant);
    flash(idleT, {{0.0f, false}});
    auto walkT = walking();
    flash(walkT, {{0.0f, false}});
    auto moveT = moving();
    flash(moveT, {{0.0f, false}});
    b.state(SoldierStates::kIdle, std::move(idleT));
    b.state(SoldierStates::kWalking, std::move(walkT));
    b.state(SoldierStates::kMoving, std::move(moveT));
    b.state(SoldierStates::kRaise, raise());
    b.state(SoldierStates::kShooting, shooting());
    b.state(SoldierStates::kDead, dead());
    b.defaultState(SoldierStates::kIdle);

    // No any-state transitions: a dead man stays down even when a late call writes 7.
    const std::pair<int, const char*> targets[] = {{rules::kStateIdle, SoldierStates::kIdle},
                                                   {rules::kStateWalking, SoldierStates::kWalking},
                                                   {rules::kStateMoving, SoldierStates::kMoving},
                                                   {rules::kStateShooting, SoldierStates::kRaise},
                                                   {rules::kStateDead, SoldierStates::kDead}};
    const std::string alive[] = {SoldierStates::kIdle, SoldierStates::kWalking,
                                 SoldierStates::kMoving, SoldierStates::kRaise,
                                 SoldierStates::kShooting};
    for (const std::string& from : alive) {
        const bool firing = from == SoldierStates::kRaise || from == SoldierStates::kShooting;
        for (const auto& [value, to] : targets) {
            if (from == to || (firing && value == rules::kStateShooting)) continue;
            b.transition(from, to).when(eng::AnimatorCondition::intEquals(param, value));
        }
    }
    b.transition(SoldierStates::kRaise, SoldierStates::kShooting).afterEnd();
    return b.build();
}

} // namespace

std::shared_ptr<const eng::AnimatorController> soldierController(int idleVariant) {
    static const std::shared_ptr<const eng::AnimatorController> controllers[kSoldierIdleVariants] =
        {build(0), build(1), build(2)};
    const int v = idleVariant % kSoldierIdleVariants;
    return controllers[v < 0 ? v + kSoldierIdleVariants : v];
}

} // namespace content
