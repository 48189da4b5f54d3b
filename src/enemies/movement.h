#pragma once
// A walker: follows one of the two paths of the "waypoints" holder towards the player's side and
// fails the level when he comes within reach of the path's last waypoint. A hit stops him for
// good; he turns on the player and fires until he dies. Deaths are reported to the wave spawner.

#include "enemies/EnemyRules.h"
#include "platform/core/Component.h"

#include <vector>

namespace eng {
class Animator;
class CharacterMover;
class Label;
class Slider;
} // namespace eng

class movement : public eng::Component {
    ENG_COMPONENT(movement, eng::Component)
  public:
    /// Tag of the scene objects of this kind.
    static constexpr const char* kTag = rules::kWalkerTag;
    /// A waypoint counts as reached within this distance, height included, units.
    static constexpr float kReach = 6.0f;
    /// Index of the path's last waypoint; within reach of it the level fails.
    static constexpr int kLastWaypoint = 5;
    /// Hit points a bullet takes, and a heavy hit.
    static constexpr int kHitDamage = rules::tagDamage(kTag);
    static constexpr int kHeavyHitDamage = rules::kWalkerHeavyHitDamage;

    /// The waypoint being walked to (its transform).
    eng::Handle<eng::GameObject> target;
    /// Walking speed, units per second.
    float speed = 0.0f;
    /// Nothing reads it.
    float rotationSpeed = 0.0f;
    /// The scene object tagged "waypoints", found at the first step.
    eng::Handle<eng::GameObject> points;
    /// The path walked, chosen at the first step.
    std::vector<eng::Handle<eng::GameObject>> Path;
    /// Index of `target` in `Path`.
    int currentDestination = 0;
    /// Nothing reads it.
    eng::Handle<eng::Slider> Health_bar;
    /// Distance to `target`, measured each frame while walking, units.
    float dist = 0.0f;
    /// Walks; set per scene.
    bool isMoving = false;
    /// Receives "enemy_state"; taken from the own object at the first step.
    eng::Handle<eng::Animator> anim;
    /// Moves the soldier; disabled at death.
    eng::Handle<eng::CharacterMover> controller;
    /// Hit points.
    int enemyhealth = 50;
    /// The shared "AddScore" label, found at the first step.
    eng::Handle<eng::Label> scoreText;
    /// 0 walks `waypoints2`, 1 walks `waypoints`; drawn at the first step.
    int pathNumber = 0;
    bool isShooting = false;
    /// Fire-rhythm timer, seconds.
    float tim = 0.0f;

    /// One bullet hit.
    void Hit();
    /// A heavy hit.
    void Hit2();
    /// Turns on the player and fires.
    void Shooting();
    /// Dies: reported to the spawner, scored, the kill counted (once).
    void Death();
    /// Plays the gunshot; the firing animation calls it.
    void FireSound();

    void onStart() override;
    void onUpdate() override;

    static void bindMethods(eng::MethodBinder<movement>& m);

  private:
    void walk();
    // Path entry `index`, or nullptr (logged once) past its end or for a removed waypoint.
    eng::GameObject* waypoint(int index);

    bool dead_ = false;
    bool pathWarned_ = false;
};
