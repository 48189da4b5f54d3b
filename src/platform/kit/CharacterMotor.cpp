/*
 * Turns input into one mover call per frame. Horizontal walk and vertical rise are kept apart,
 * joined for the move, then corrected by what the mover reports.
 */
#include "CharacterMotor.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

void CharacterMotor::onStart() {
    mover_ = getComponent<CharacterMover>();
    if (!mover_)
        Log::warning("CharacterMotor on \"" + gameObject().name() +
                     "\" has no CharacterMover; it stays where it is");
}

void CharacterMotor::onUpdate() {
    CharacterMover* mover = mover_.get();
    float dt = engine().time().deltaTime;
    // Written as a negation so that a NaN frame time stops here too.
    if (!mover || !mover->isActiveAndEnabled() || !(dt > 0.0f)) {
        velocity_ = Vec3(0.0f);
        return;
    }
    Vec3 wanted(inputMoveDirection.x, 0.0f, inputMoveDirection.z);
    float len = glm::length(wanted);
    // Input (1, 0, 1) shrinks to length 1, while a length of 0.5 stays and walks at half speed.
    if (len > 1.0f) wanted /= len;
    walk_ = math::moveTowards(walk_, wanted * walkSpeed * boostMults, acceleration * dt);

    // grounded_ still holds the previous frame's result here.
    if (grounded_ && inputJump)
        rise_ = jumpSpeed;
    else
        rise_ += PhysicsWorld::of(engine()).gravity().y * dt;

    unsigned hit = mover->move((walk_ + kVecUp * rise_) * dt);
    grounded_ = mover->isGrounded();
    if ((grounded_ && rise_ < 0.0f) || ((hit & CharacterMover::kAbove) && rise_ > 0.0f))
        rise_ = 0.0f;
    velocity_ = mover->velocity();
    // Against a wall the walk keeps only what the wall let through.
    if (hit & CharacterMover::kSides) walk_ = Vec3(velocity_.x, 0.0f, velocity_.z);
}

void CharacterMotor::onDisable() {
    walk_ = velocity_ = Vec3(0.0f);
    rise_ = 0.0f;
}

} // namespace eng
