#pragma once
// A paratrooper: glides at a constant speed to the landing point the helicopter gave him,
// always facing the player; 4 seconds after he reaches it his parachute goes and he opens fire.
// A hit sets him firing at once, even in the air.

#include "enemies/EnemyRules.h"
#include "platform/core/Component.h"

#include <vector>

namespace eng {
class Animator;
}

class Paratroper_Rotation : public eng::Component {
    ENG_COMPONENT(Paratroper_Rotation, eng::Component)
  public:
    /// Tag of the scene objects of this kind.
    static constexpr const char* kTag = rules::kParatrooperTag;
    /// Hit points one bullet takes.
    static constexpr int kHitDamage = rules::tagDamage(kTag);
    /// Descent speed set at the first step, units per second.
    static constexpr float kDescentSpeed = 2.0f;
    /// The landing point is reached within this distance in x and in z, units.
    static constexpr float kLandingReach = 1.0f;
    /// Seconds between touching down and losing the parachute.
    static constexpr float kParachuteDelay = 4.0f;

    /// Nothing reads them.
    std::vector<eng::Handle<eng::GameObject>> ParatroperPoints;
    /// Landing point, set by the helicopter at the drop.
    eng::Handle<eng::GameObject> pointa;
    /// Nothing reads them.
    eng::Handle<eng::GameObject> pointb;
    eng::Handle<eng::GameObject> pointc;
    eng::Handle<eng::GameObject> pointd;
    /// Hit points.
    int enemyhealth = 50;
    /// Descending towards `pointa`; never cleared.
    bool pA = true;
    /// Nothing reads them.
    bool pB = false;
    bool pC = false;
    bool pD = false;
    float smooth = 2.0f;
    /// Fire-rhythm timer, seconds.
    float time = 0.0f;
    /// Descent speed, units per second.
    float speed = kDescentSpeed;
    /// Position of `pointa`, refreshed each frame.
    eng::Vec3 targetPoint{0.0f};
    /// Never set; nothing depends on them.
    eng::Quat targetRotation = eng::kQuatIdentity;
    eng::Vec3 targetPoint1{0.0f};
    eng::Quat targetRotation1 = eng::kQuatIdentity;
    eng::Vec3 targetPoint2{0.0f};
    eng::Quat targetRotation2 = eng::kQuatIdentity;
    eng::Vec3 targetPoint3{0.0f};
    eng::Quat targetRotation3 = eng::kQuatIdentity;
    /// The parachute, removed on landing.
    eng::Handle<eng::GameObject> Parachut;
    /// Nothing reads it.
    eng::Handle<eng::GameObject> paratroper;
    /// Receives "enemy_state"; taken from the own object at the first step.
    eng::Handle<eng::Animator> anim;
    bool IsShooting = false;
    bool Isdead = false;
    /// Nothing reads it.
    bool Menu_Level = false;

    /// One bullet hit.
    void Hit();
    /// Landing: the parachute goes and he fires.
    void Parachuate();
    /// Turns on the player (he faces him already).
    void Shooting();
    /// Dies: collider off, scored, the kill counted (once).
    void Death();

    void onStart() override;
    void onUpdate() override;

    static void bindMethods(eng::MethodBinder<Paratroper_Rotation>& m);

  private:
    void facePlayer();

    eng::Handle<eng::GameObject> player_;
    eng::Vec3 facedFrom_{0.0f};
    eng::Vec3 facedTo_{0.0f};
    bool faced_ = false;
};
