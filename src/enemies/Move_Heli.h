#pragma once
// The helicopter: flies to a, b, c and d, hovering at a, b and c while it drops paratroopers on
// a fixed schedule of delayed calls, and hovers at d for good. It is not a target.

#include "platform/core/Component.h"
#include "platform/core/Template.h"

#include <vector>

namespace eng {
class Animator;
}

class Move_Heli : public eng::Component {
    ENG_COMPONENT(Move_Heli, eng::Component)
  public:
    /// A waypoint is reached within this distance in x and in z (height ignored), units.
    static constexpr float kArrivalReach = 1.0f;
    /// Turning fraction per second of the frame.
    static constexpr float kTurnRate = 2.0f;

    /// Read through `Instance`; nothing fills it.
    static inline eng::Handle<Move_Heli> instance;

    /// The paratrooper to drop; carries Paratroper_Rotation.
    eng::Template Paratrooper;
    /// The four waypoints.
    eng::Handle<eng::GameObject> pointa;
    eng::Handle<eng::GameObject> pointb;
    eng::Handle<eng::GameObject> pointc;
    eng::Handle<eng::GameObject> pointd;
    /// The waypoint being flown to; none while hovering.
    bool pA = true;
    bool pB = false;
    bool pC = false;
    bool pD = false;
    /// Nothing reads them.
    float smooth = 2.0f;
    float time = 0.0f;
    /// Flying speed, units per second.
    float speed = 0.0f;
    /// Index of the next landing point in `trooperpoints`.
    int EnemyNumber = 0;
    /// Nothing reads it.
    float CurrentSpeed = 0.0f;
    /// Flies; set at the first step.
    bool isMoving = false;
    /// Aim point and facing of the legs to a, b, c and d.
    eng::Vec3 targetPoint{0.0f};
    eng::Quat targetRotation = eng::kQuatIdentity;
    eng::Vec3 targetPoint1{0.0f};
    eng::Quat targetRotation1 = eng::kQuatIdentity;
    eng::Vec3 targetPoint2{0.0f};
    eng::Quat targetRotation2 = eng::kQuatIdentity;
    eng::Vec3 targetPoint3{0.0f};
    eng::Quat targetRotation3 = eng::kQuatIdentity;
    /// Set by `shooting()`, cleared by `Death()`.
    bool isShooting = false;
    /// Nothing reads it.
    bool isDeath = false;
    /// The paratrooper dropped last.
    eng::Handle<eng::GameObject> trooper;
    /// Landing points, one per paratrooper in order from `EnemyNumber`.
    std::vector<eng::Handle<eng::GameObject>> trooperpoints;
    /// Receives "enemy_state" from `shooting()` and `Death()`; set per scene.
    eng::Handle<eng::Animator> anim;

    /// The helicopter read through the slot, or nullptr.
    static Move_Heli* Instance() { return instance.get(); }
    /// Drops one paratrooper with the next landing point.
    void GenerateParatroper();
    /// Makes b, c or d the only target.
    void Bactive();
    void Cactive();
    void Dactive();
    /// "enemy_state" 7 and firing; for the scene's animations.
    void shooting();
    /// "enemy_state" 4 and no firing; for the scene's animations.
    void Death();

    void onStart() override;
    void onUpdate() override;

    static void bindMethods(eng::MethodBinder<Move_Heli>& m);

  private:
    void fly(const eng::Handle<eng::GameObject>& point, eng::Vec3& aim, eng::Quat& facing,
             float dt);
    struct Hover;
    // Arrival at a hover point: its drops and its next leg are scheduled, all flags cleared.
    void hover(const Hover& row);

    bool pointsWarned_ = false;
};
