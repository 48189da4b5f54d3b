#pragma once
// A soldier who stands at his post or rides the back of a truck. A hit wounds him and sets him
// and every stationary soldier within 12 units firing at the player; the second hit kills him.

#include "enemies/EnemyRules.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <vector>

namespace eng {
class Animator;
class CharacterMover;
class Label;
} // namespace eng

class Movement_11;
class TyreRotation;

class Enemy_static : public eng::Component {
    ENG_COMPONENT(Enemy_static, eng::Component)
  public:
    /// Tag of the scene objects of this kind.
    static constexpr const char* kTag = rules::kStaticTag;
    /// Comrades within this distance, in units, are set firing by a hit.
    static constexpr float kAlertRange = 12.0f;
    /// Hit points one bullet takes.
    static constexpr int kHitDamage = rules::tagDamage(kTag);
    /// A truck at exactly this speed is sped up by a hit rider.
    static constexpr float kTruckCruise = 5.0f;
    /// Factor of the truck's `CurrentSpeed` after the speed-up.
    static constexpr float kTruckSpeedUp = 5.0f;
    /// Child index of the truck's wheel turner (its ninth child).
    static constexpr int kWheelChild = 8;
    /// Real seconds between the last kill and the level's completion.
    static constexpr float kCompleteDelay = 2.0f;

    /// Receives "enemy_state"; taken from the own object at the first step.
    eng::Handle<eng::Animator> anim;
    /// The soldier's collider; disabled at death.
    eng::Handle<eng::CharacterMover> controller;
    /// Result of the last search for stationary soldiers.
    std::vector<eng::Handle<eng::GameObject>> enemies;
    /// Hit points.
    int enemyHealth = 50;
    /// Nothing reads it.
    int currentHealth = 0;
    /// Fire-rhythm timer, seconds.
    float time = 0.0f;
    bool isshooting = false;
    bool isdead = false;
    /// Rides a truck: the parent carries the driving soldier.
    bool intruck = false;
    /// Stands idle until hit or alerted.
    bool isIdle = false;
    /// The shared "AddScore" label, found at the first step.
    eng::Handle<eng::Label> scoreText;

    /// One bullet hit.
    void Hit();
    /// Turns on the player and fires; nothing once dead.
    void Shooting();
    /// Dies: "+20", coins, the truck stopped, the kill counted (once).
    void Death();
    /// Plays the gunshot; the firing animation calls it.
    void FireSound();
    /// Completes the level 2 s of real time from now.
    eng::Routine InvokeLevelComplete();

    void onStart() override;
    void onUpdate() override;

    static void bindMethods(eng::MethodBinder<Enemy_static>& m);

  private:
    // Starts InvokeLevelComplete; the routine's name in the method table reaches it.
    void startLevelComplete();
    // The parent truck's driver, or nullptr (logged once) for a rider without one.
    Movement_11* truck();
    // The truck's wheel turner, or nullptr (logged once) when the truck lacks it.
    TyreRotation* wheels();
    void alertComrades();

    bool truckWarned_ = false;
    bool wheelsWarned_ = false;
};
