#pragma once
// First-person character motor: walks the rig at its wanted direction and speed, jumps, and
// falls under gravity, all through the character mover on the same object.

#include "platform/core/Component.h"

namespace eng {

class CharacterMover;

class CharacterMotor : public Component {
    ENG_COMPONENT(CharacterMotor, Component)
  public:
    /// Wanted move direction in world axes; its length (at most 1) scales the speed.
    Vec3 inputMoveDirection{0.0f};
    /// Jump held: the motor takes off whenever it stands on the ground.
    bool inputJump = false;
    /// Speed multiplier (sprinting raises it above 1).
    float boostMults = 1.0f;
    /// Walking speed at full input, units per second.
    float walkSpeed = 6.0f;
    /// Take-off speed of a jump, units per second.
    float jumpSpeed = 5.0f;
    /// How fast the walking speed follows the input, units per second squared.
    float acceleration = 40.0f;

    /// Velocity of the last move, units per second.
    Vec3 velocity() const { return velocity_; }
    /// True when the last move ended on the ground.
    bool grounded() const { return grounded_; }

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

  private:
    Handle<CharacterMover> mover_;
    Vec3 walk_{0.0f};
    Vec3 velocity_{0.0f};
    float rise_ = 0.0f;
    bool grounded_ = false;
};

} // namespace eng
