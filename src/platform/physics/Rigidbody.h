#pragma once
// A simulated body: its object's pose is moved by the physics world, which writes the pose
// back to the transform after every physics step. The body's shape is made of the colliders
// on its object and on descendants that have no body of their own; a body without colliders
// flies under gravity and its own velocity but touches nothing.
//
// Force modes, as the game uses them:
//   Force          newtons, spread over the next physics step (a push of 3000 on a body of
//                  mass 1 adds 3000 × 0.02 = 60 units/s); the bullet's push of a struck body.
//   Impulse        newton-seconds, applied at once (adds force / mass to the velocity).
//   Acceleration   units/s², spread over the next step, whatever the mass.
//   VelocityChange units/s added to the velocity at once, whatever the mass.
// Torques follow the same modes with newton-metres and radians per second.

#include "platform/core/Component.h"

#include <memory>
#include <vector>

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace eng {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

class Rigidbody : public Component {
    ENG_COMPONENT(Rigidbody, Component)
  public:
    Rigidbody();
    ~Rigidbody() override;

    /// Mass in kilograms (> 0; other values are refused with a log line).
    float mass() const { return mass_; }
    void setMass(float kg);
    /// Linear drag per second: without other forces the speed falls as e^(−drag × seconds).
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    /// Angular drag per second, the same law for the turning speed.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    /// Whether the world's gravity pulls the body.
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    /// A kinematic body follows its transform (moved by code) and pushes others; no forces.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    /// Keeps the body from turning under contacts and torques.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    /// Velocity in units per second.
    Vec3 velocity() const;
    void setVelocity(const Vec3& unitsPerSecond);
    /// Angular velocity in radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& radiansPerSecond);
    /// Pushes the body through its centre; see the force modes above.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Turns the body about its centre; see the force modes above.
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// True while the world has put the body to rest.
    bool isSleeping() const;
    /// Puts a resting body back into the simulation.
    void wakeUp();

    /// Colliders that make up the body's shape.
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;

    bool inWorld() const { return world_ != nullptr; }
    void applySettings();
    void applyGravity();
    void applyPending();
    void push(const Vec3& amount, ForceMode mode, bool torque);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool freezeRotation_ = false;

    // Values given before the body entered the world, applied when it does.
    struct PendingPush {
        Vec3 amount;
        ForceMode mode;
        bool torque;
    };
    Vec3 pendingVelocity_{0.0f};
    Vec3 pendingAngularVelocity_{0.0f};
    std::vector<PendingPush> pendingPushes_;

    // World-side state, kept by PhysicsWorld.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> placeholder_; // the shape of a body without colliders
    std::vector<Collider*> colliders_;
    std::uint64_t signature_ = 0;
    int slot_ = -1;
    int depth_ = 0;
    int layer_ = -1;
    bool shapeDirty_ = false; // queued for a rebuild
    bool inDynamics_ = false;
    bool nested_ = false; // has a body above it in the hierarchy
};

} // namespace eng
