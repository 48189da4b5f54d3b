#include "CharacterMover.h"

#include "PhysicsWorld.h"
#include "ShapeSizes.h"
#include "internal/BulletMath.h"
#include "internal/BulletObjects.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace eng {

using physics::toBt;
using physics::toVec;

namespace {

// Each pass may meet another face, as in a corner; motion left after the last pass is dropped.
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kMinMove = 1e-6f;

// Closest sweep hit that faces the motion, skipping the mover's own hierarchy.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const GameObject& self, const btVector3& from, const btVector3& to,
                  const btVector3& dir)
        : ClosestConvexResultCallback(from, to), self_(self), dir_(dir) {}

    // Without the hierarchy test the sweep would be blocked by the mover's own capsule or by
    // colliders on its child objects.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !physics::inHierarchy(physics::ownerOf(object), self_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
        // dir_ is in world axes, so a normal given in the struck object's frame is turned before
        // the two are compared.
        btVector3 n =
            inWorld ? r.m_hitNormalLocal
                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Faces we are leaving do not block: that is what lets a touching mover step away.
        if (n.dot(dir_) > -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, inWorld);
    }

    const GameObject& self_;
    btVector3 dir_;
};

// The deepest overlap of the capsule with anything but the mover's own hierarchy.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const GameObject& self, const btCollisionObject* me) : self_(self), me_(me) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != me_ && !physics::inHierarchy(physics::ownerOf(object), self_);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet reports overlap as a negative distance, so points that merely touch or lie apart
        // never beat the initial 0.
        float depth = -cp.getDistance();
        if (depth <= deepest) return 0;
        deepest = depth;
        // The normal points from the second object to the first.
        push = a->getCollisionObject() == me_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }

    const GameObject& self_;
    const btCollisionObject* me_;
    float deepest = 0.0f;
    btVector3 push{0, 0, 0};
};

} // namespace

void CharacterMover::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CharacterMover::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

// Bullet wants the cylinder length without the caps: height 2 with radius 0.5 gives 1. The
// cross-section is round, so the larger of the x and z scales sets the radius.
std::unique_ptr<btCollisionShape> CharacterMover::makeShape(const Vec3& scale) const {
    float r = physics::usable(radius_ * std::max(scale.x, scale.z));
    float cylinder = std::max(0.0f, physics::usable(height_ * scale.y) - 2.0f * r);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

void CharacterMover::onDisable() {
    Collider::onDisable();
    // Cleared so that a mover enabled again does not resume an old fall.
    velocity_ = Vec3(0.0f);
    fallSpeed_ = 0.0f;
    grounded_ = false;
    flags_ = kNone;
}

bool CharacterMover::sweep(const Vec3& from, const Vec3& dir, float distance, SweepHit& hit) const {
    btVector3 a = toBt(from);
    btVector3 b = toBt(from + dir * distance);
    SweepCallback cb(gameObject(), a, b, toBt(dir));
    // All bits set, so the sweep itself excludes no collision group.
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = -1;
    btQuaternion identity = btQuaternion::getIdentity();
    world_->world_->convexSweepTest(static_cast<const btConvexShape*>(shape_.get()),
                                    btTransform(identity, a), btTransform(identity, b), cb);
    if (!cb.hasHit()) return false;
    hit.distance = cb.m_closestHitFraction * distance;
    btVector3 n = cb.m_hitNormalWorld;
    hit.normal = n.length2() > 1e-12f ? toVec(n.normalized()) : -dir;
    return true;
}

Vec3 CharacterMover::slide(Vec3 pos, const Vec3& motion, bool vertical, unsigned& flags) const {
    const float walkable = std::cos(glm::radians(slopeLimit_));
    const float skin = std::max(skinWidth_, 0.0f);
    Vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        float len = glm::length(remaining);
        if (len < kMinMove) break;
        Vec3 dir = remaining / len;
        SweepHit hit;
        if (!sweep(pos, dir, len + skin, hit)) {
            pos += remaining;
            break;
        }
        // The sweep looks one skin width past the move so the gap can be kept. With length 1, skin
        // 0.02 and a hit at 0.52, it travels 0.5 and leaves 0.5. The lower clamp stops it backing
        // away when already inside the skin.
        float travel = std::clamp(hit.distance - skin, 0.0f, len);
        pos += dir * travel;
        Vec3 n = hit.normal;
        // At a 45 degree limit walkable is about 0.707: a normal y of 0.9 is ground, 0.5 a side
        // and -0.8 a ceiling.
        flags |= n.y >= walkable ? kBelow : (n.y <= -walkable ? kAbove : kSides);
        if (travel >= len) break; // touched only within the skin, after the whole move
        remaining = dir * (len - travel);
        if (vertical && (n.y >= walkable || n.y <= -walkable)) break; // landed or bumped
        if (!vertical && n.y < walkable) {
            // A wall or a steep face: slide along it sideways, never up it.
            n.y = 0.0f;
            float h = glm::length(n);
            if (h < 1e-4f) break;
            n /= h;
        }
        // Removes the part of the motion that runs into the face. On a walkable slope with normal
        // (-0.6, 0.8, 0), a remaining (0.5, 0, 0) becomes (0.32, 0.24, 0), which climbs it.
        remaining -= n * glm::dot(remaining, n);
    }
    return pos;
}

Vec3 CharacterMover::depenetrate(Vec3 pos) {
    btCollisionObject& me = *object_;
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        me.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
        OverlapCallback cb(gameObject(), &me);
        cb.m_collisionFilterGroup = -1;
        cb.m_collisionFilterMask = -1;
        world_->world_->contactTest(&me, cb);
        if (cb.deepest <= 1e-4f) break;
        // Only the deepest overlap is resolved per pass, because one push can change the others;
        // the small extra ends the capsule just clear of the surface.
        pos += toVec(cb.push) * (cb.deepest + 1e-4f);
    }
    return pos;
}

unsigned CharacterMover::move(const Vec3& delta) {
    if (!world_ || !object_ || !isActiveAndEnabled()) return kNone;
    // The sum is non-finite if any component is, so a NaN never reaches the transform.
    if (!std::isfinite(delta.x + delta.y + delta.z)) return flags_;
    world_->syncStandalone(*this, false); // code may have put the object somewhere new
    Transform& t = transform();
    Vec3 start = t.position();
    Vec3 centre;
    Quat unused;
    shapePose(centre, unused);
    Vec3 offset = centre - start;

    unsigned flags = kNone;
    Vec3 pos = slide(centre, Vec3(delta.x, 0.0f, delta.z), false, flags);
    pos = slide(pos, Vec3(0.0f, delta.y, 0.0f), true, flags);
    pos = depenetrate(pos);
    t.setPosition(pos - offset);
    world_->syncStandalone(*this, true);

    float dt = engine().time().deltaTime;
    // Measured from the distance really covered, pushes included, so a blocked mover reports less
    // than was asked.
    velocity_ = dt > 0.0f ? (t.position() - start) / dt : Vec3(0.0f);
    flags_ = flags;
    grounded_ = (flags & kBelow) != 0;
    return flags;
}

bool CharacterMover::simpleMove(const Vec3& velocity) {
    if (!world_ || !isActiveAndEnabled()) return grounded_;
    float dt = engine().time().deltaTime;
    if (!(dt > 0.0f)) return grounded_;
    fallSpeed_ += world_->gravity().y * dt;
    move(Vec3(velocity.x * dt, fallSpeed_ * dt, velocity.z * dt));
    if (grounded_ || (flags_ & kAbove)) fallSpeed_ = 0.0f; // landed, or bumped a ceiling
    return grounded_;
}

} // namespace eng
