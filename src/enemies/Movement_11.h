#pragma once
// A driving soldier: a soldier on foot or a truck with its driver that circles four waypoints.
// Once hit it halts for good, turns on the player and fires, and sets every driving soldier
// within 20 units firing too. Riders (stationary soldiers parented to it) speed it up when hit
// and stop it when they die. The level's intro enables the component to start the driving.

#include "enemies/EnemyRules.h"
#include "levelplay/Links.h"
#include "platform/core/Component.h"

#include <vector>

namespace eng {
class Animator;
class CharacterMover;
class Label;
} // namespace eng

class Movement_11 : public eng::Component, public DriverLink {
    ENG_COMPONENT(Movement_11, eng::Component)
  public:
    /// Tag of the scene objects of this kind.
    static constexpr const char* kTag = rules::kDriverTag;
    /// Comrades within this distance, in units, are set firing by a hit.
    static constexpr float kAlertRange = 20.0f;
    /// Hit points one bullet takes.
    static constexpr int kHitDamage = rules::tagDamage(kTag);
    /// A waypoint is reached within this distance in x and in z (height ignored), units.
    static constexpr float kArrivalReach = 1.0f;
    /// Turning fraction per second of the frame.
    static constexpr float kTurnRate = 2.0f;
    /// The cruising speed that a speed-up replaces, and the factor of the speed-up.
    static constexpr float kCruise = 5.0f;
    static constexpr float kSpeedUp = 5.0f;

    /// The circuit, visited a, b, c, d, a, ...
    eng::Handle<eng::GameObject> pointa;
    eng::Handle<eng::GameObject> pointb;
    eng::Handle<eng::GameObject> pointc;
    eng::Handle<eng::GameObject> pointd;
    /// The own character mover, taken at the first step.
    eng::Handle<eng::CharacterMover> Controller;
    /// Receives "enemy_state"; taken from the own object at the first step.
    eng::Handle<eng::Animator> anim;
    /// Hit points, set per scene.
    int enemyHealth = 0;
    /// Result of the last search for driving soldiers.
    std::vector<eng::Handle<eng::GameObject>> Enemies;
    /// The current target waypoint; at most one is set.
    bool pA = true;
    bool pB = false;
    bool pC = false;
    bool pD = false;
    /// Nothing reads it.
    float smooth = 2.0f;
    /// Fire-rhythm timer, seconds.
    float time = 0.0f;
    /// Travel speed, units per second.
    float speed = 0.0f;
    /// Base of the speed-up.
    float CurrentSpeed = 0.0f;
    /// Shows the walking state (1) instead of the moving state (3).
    bool isWalking = false;
    /// Under way; set at the first step, cleared for good by a hit.
    bool isMoving = false;
    /// Follows the circuit; without it the unit only shows its state.
    bool isDriving = false;
    bool isShooting = false;
    bool isdead = false;
    /// Halts for good (speed 0) on reaching pointd.
    bool StopTruck = false;
    /// Times it has reached pointd, the end of its circuit.
    int circuitEnds = 0;
    /// The shared "AddScore" label, found at the first step.
    eng::Handle<eng::Label> scoreText;
    /// Aim point and facing of the legs to a, b, c and d.
    eng::Vec3 targetPoint{0.0f};
    eng::Quat targetRotation = eng::kQuatIdentity;
    eng::Vec3 targetPoint1{0.0f};
    eng::Quat targetRotation1 = eng::kQuatIdentity;
    eng::Vec3 targetPoint2{0.0f};
    eng::Quat targetRotation2 = eng::kQuatIdentity;
    eng::Vec3 targetPoint3{0.0f};
    eng::Quat targetRotation3 = eng::kQuatIdentity;

    /// One bullet hit.
    void Hit();
    /// Halts, turns on the player and fires; nothing once dead.
    void Shooting();
    /// Dies: "+20", coins, the kill counted (once).
    void Death();
    /// Speeds a cruising unit up to `CurrentSpeed` × 5.
    void SpeedUp();
    /// Plays the gunshot; the firing animation calls it.
    void FireSound();

    void onStart() override;
    void onUpdate() override;

    /// The intro's start: enables the component, which sets the unit driving.
    void StartDriving() override { setEnabled(true); }
    bool ReachedCircuitEnd() const override { return circuitEnds > 0; }

    static void bindMethods(eng::MethodBinder<Movement_11>& m);

  private:
    void travel(float dt);
    void checkArrivals();
    void alertComrades();
};
