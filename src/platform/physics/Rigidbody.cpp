#include "Rigidbody.h"

#include "Collider.h"
#include "PhysicsWorld.h"
#include "internal/BulletMath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <cmath>
#include <string>

namespace eng {

using physics::toBt;
using physics::toVec;

namespace {

// Bullet keeps this fraction of the speed per second; drag d keeps e^(-d).
float damping(float drag) {
    // Drag 1 keeps e^(-1), about 0.368 of the speed after a second, so Bullet gets 0.632. Zero or
    // negative drag gives no damping.
    return drag > 0.0f ? 1.0f - std::exp(-drag) : 0.0f;
}

} // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::onEnable() {
    PhysicsWorld::of(engine()).addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::setMass(float kg) {
    // Refuses NaN as well as zero, negative and infinite values. Mass 0 would make the body
    // immovable in Bullet.
    if (!(kg > 0.0f) || !std::isfinite(kg)) {
        Log::warning("Rigidbody on \"" + gameObject().name() + "\": mass " + std::to_string(kg) +
                     " refused; kept " + std::to_string(mass_));
        return;
    }
    mass_ = kg;
    // A kinematic body stays at mass 0 in Bullet; the stored mass takes effect when a rebuild
    // makes it dynamic.
    if (body_ && !kinematic_) {
        btVector3 inertia(0, 0, 0);
        body_->getCollisionShape()->calculateLocalInertia(kg, inertia);
        body_->setMassProps(kg, inertia);
        body_->updateInertiaTensor();
        applyGravity();
    }
}

void Rigidbody::setDrag(float perSecond) {
    drag_ = perSecond;
    if (body_) applySettings();
}

void Rigidbody::setAngularDrag(float perSecond) {
    angularDrag_ = perSecond;
    if (body_) applySettings();
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    if (body_) applyGravity();
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // Flags, mass and activation change together in the rebuild, at the next flush.
    if (world_) world_->markBodyDirty(*this);
}

void Rigidbody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        applySettings();
        // The angular factor holds back later turning impulses but does not stop a spin already
        // under way.
        if (freeze) body_->setAngularVelocity(btVector3(0, 0, 0));
    }
}

Vec3 Rigidbody::velocity() const {
    return body_ ? toVec(body_->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    if (kinematic_) return;
    body_->setLinearVelocity(toBt(v));
    body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? toVec(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (!body_) {
        pendingAngularVelocity_ = w;
        return;
    }
    if (kinematic_) return;
    // With rotation frozen the factor is 0, so the spin set here becomes 0 too.
    body_->setAngularVelocity(toBt(w) * body_->getAngularFactor());
    body_->activate(true);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    push(force, mode, false);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    push(torque, mode, true);
}

// Shared path for forces and torques, whether they come from callers or from the pending queue.
void Rigidbody::push(const Vec3& amount, ForceMode mode, bool torque) {
    // One NaN or infinite component makes the sum non-finite, so a single test covers all three.
    if (!std::isfinite(amount.x + amount.y + amount.z)) {
        Log::warning("Rigidbody on \"" + gameObject().name() + "\": non-finite push ignored");
        return;
    }
    if (!body_) {
        // Kept with its mode, so mass and inertia are those in force when it is replayed.
        pendingPushes_.push_back({amount, mode, torque});
        return;
    }
    if (kinematic_) return;
    btRigidBody& b = *body_;
    btVector3 a = toBt(amount);
    b.activate(true);
    if (!torque) {
        switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(a);
            break;
        case ForceMode::Acceleration:
            // Scaled by mass so that bodies speed up alike: 3 on a mass of 2 becomes a force of 6.
            b.applyCentralForce(a * mass_);
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(a);
            break;
        case ForceMode::VelocityChange:
            b.setLinearVelocity(b.getLinearVelocity() + a);
            break;
        }
        return;
    }
    // This is the inverse inertia tensor in world axes, so the Acceleration case inverts it back
    // to get torque from angular acceleration. A determinant of 0 has no inverse, and the push is
    // then skipped.
    btMatrix3x3 inertia = b.getInvInertiaTensorWorld();
    switch (mode) {
    case ForceMode::Force:
        b.applyTorque(a);
        break;
    case ForceMode::Acceleration:
        if (inertia.determinant() != 0) b.applyTorque(inertia.inverse() * a);
        break;
    case ForceMode::Impulse:
        b.applyTorqueImpulse(a);
        break;
    case ForceMode::VelocityChange:
        b.setAngularVelocity(b.getAngularVelocity() + a * b.getAngularFactor());
        break;
    }
}

bool Rigidbody::isSleeping() const {
    return body_ && !kinematic_ && !body_->isActive();
}

void Rigidbody::wakeUp() {
    if (body_) body_->activate(true);
}

// Needs an existing Bullet body; the setters check for one, and rebuildBody() has one.
void Rigidbody::applySettings() {
    body_->setDamping(damping(drag_), damping(angularDrag_));
    body_->setAngularFactor(freezeRotation_ ? 0.0f : 1.0f);
}

void Rigidbody::applyGravity() {
    if (!body_ || !world_) return;
    int flags = body_->getFlags();
    if (useGravity_) {
        body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(toBt(world_->gravity()));
    } else {
        // The flag makes Bullet leave this body out when it hands out world gravity; the zero
        // clears what was set before.
        body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::applyPending() {
    // The queue is emptied first, since push() appends to it when there is no Bullet body.
    auto pushes = std::move(pendingPushes_);
    pendingPushes_.clear();
    for (const PendingPush& p : pushes)
        push(p.amount, p.mode, p.torque);
}

} // namespace eng
