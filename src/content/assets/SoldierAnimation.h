#pragma once
// The soldier's state machine, driven by the enemies' "enemy_state": 1 walking, 2 idle (at
// ease), 3 moving (a run), 7 shooting (a firing loop) and 4 dead (he falls and lies still; no
// value brings him back). Other values keep the state that plays; a fresh soldier stands idle.
// On 7 he first raises his rifle, then fires in a loop as long as an enemy's fire rhythm; on
// its shot frame it calls `FireSound` on the soldier by name and shows the muzzle flash.

#include "platform/animation/AnimatorController.h"

#include <memory>

namespace content {

/// The soldier controller's state names.
struct SoldierStates {
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kWalking = "Walking";
    static constexpr const char* kMoving = "Moving";
    /// Rifle coming up to the shoulder, on the way to the firing loop.
    static constexpr const char* kRaise = "Raise";
    static constexpr const char* kShooting = "Shooting";
    static constexpr const char* kDead = "Dead";
};

/// Timing of the firing loop, seconds.
struct SoldierFiring {
    static constexpr float kRaiseSeconds = 0.3f;
    static constexpr float kLoopSeconds = 3.0f;
    /// When in the loop the shot goes off (so the first comes about when the first hit lands);
    /// the flash shows for kFlashSeconds.
    static constexpr float kShotAt = 2.65f;
    static constexpr float kFlashSeconds = 0.07f;
    /// The operation the shot frame calls.
    static constexpr const char* kFireEvent = "FireSound";
};

/// Ways a soldier stands about while idle.
inline constexpr int kSoldierIdleVariants = 3;

/// The controller a soldier's animator plays (models::soldier builds what it moves), with the
/// idle of `idleVariant` (any int, taken modulo the variants); each made once and shared.
std::shared_ptr<const eng::AnimatorController> soldierController(int idleVariant = 0);

} // namespace content
