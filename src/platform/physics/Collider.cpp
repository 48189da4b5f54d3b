#include "Collider.h"

#include "PhysicsWorld.h"
#include "Rigidbody.h"
#include "internal/BulletMath.h"
#include "platform/core/GameObject.h"

#include <cmath>

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
    // A collider destroyed without its disable hook (engine teardown order) still leaves.
    if (world_) world_->detachCollider(*this);
}

void Collider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    // Only a standalone collider has an object of its own; one that belongs to a body reaches the
    // world through that body.
    if (object_) object_->setFriction(friction);
    if (body_ && world_) world_->markBodyDirty(*body_);
}

void Collider::setRestitution(float restitution) {
    restitution_ = restitution;
    if (object_) object_->setRestitution(restitution);
    if (body_ && world_) world_->markBodyDirty(*body_);
}

const std::string& Collider::tag() const {
    return gameObject().tag();
}

const std::string& Collider::name() const {
    return gameObject().name();
}

void Collider::onEnable() {
    PhysicsWorld::of(engine()).attachCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->detachCollider(*this);
}

void Collider::transformMoved() {
    if (world_ && object_) world_->noteMoved(*this);
}

void Collider::layerChanged() {
    layerTold_ = true;
    transformMoved();
}

void Collider::shapeChanged() {
    shapeDirty_ = true;
    // Size changes are rare: they take effect at once, so a ray cast right after sees them.
    if (body_ && world_)
        world_->markBodyDirty(*body_);
    else if (object_ && world_)
        world_->syncStandalone(*this, true);
}

btCollisionShape& Collider::currentShape() {
    if (!shape_ || shapeDirty_ || scaleChanged()) {
        Vec3 s = glm::abs(transform().lossyScale());
        shape_ = makeShape(s);
        shapeScale_ = s;
        shapeDirty_ = false;
    }
    scaleSeen_ = transform().changes().scales;
    return *shape_;
}

bool Collider::scaleChanged() {
    const std::uint64_t changes = transform().changes().scales;
    if (changes == scaleSeen_) return false;
    if (glm::abs(transform().lossyScale()) != shapeScale_) return true;
    scaleSeen_ = changes;
    return false;
}

void Collider::shapePose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    // The centre goes through the object's transform even for upright colliders; only the shape's
    // own rotation is dropped.
    position = t.transformPoint(shapeCenter());
    rotation = followsRotation() ? t.rotation() : kQuatIdentity;
}

} // namespace eng
