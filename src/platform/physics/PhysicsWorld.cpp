#include "PhysicsWorld.h"

#include "Collider.h"
#include "PoseSignature.h"
#include "Rigidbody.h"
#include "internal/BulletMath.h"
#include "internal/BulletObjects.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace eng {

using physics::kKindBody;
using physics::kKindCollider;
using physics::poseSignature;
using physics::toBt;
using physics::toVec;

// One hit as Bullet reports it, before resolve() turns the object and child index into a collider.
struct PhysicsWorld::RawHit {
    const btCollisionObject* object = nullptr;
    // Share of the ray covered before the hit: 0 at the origin, 1 at the far end.
    float fraction = 1.0f;
    btVector3 normal;
    // Place in the body's collider list, or -1 when Bullet names no part. Hits on standalone
    // colliders ignore it.
    int child = -1;
};

namespace {

int childIndex(const btCollisionWorld::LocalRayResult& r) {
    // Bullet reports the child of a compound (a body's colliders) as its triangle index.
    return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}

btVector3 worldNormal(const btCollisionWorld::LocalRayResult& r, bool inWorldSpace) {
    return inWorldSpace ? r.m_hitNormalLocal
                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
}

// Layer filtering happens in Bullet: the callback's mask meets each object's layer bit.
template <class Base> void setMask(Base& cb, std::uint32_t mask) {
    // Bullet tests both ways, group against mask. All group bits are set here, so the callback's
    // mask decides alone. A body without colliders has group 0 and mask 0, so no ray meets it.
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = static_cast<int>(mask);
}

// Keeps the nearest hit. Returning the hit's fraction shortens the ray for the rest of the test,
// so a later report can only be nearer and may overwrite the earlier one.
struct ClosestCallback : btCollisionWorld::RayResultCallback {
    btVector3 normal;
    int child = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = worldNormal(r, inWorldSpace);
        child = childIndex(r);
        return r.m_hitFraction;
    }
};

// Collects hits into a vector owned by the caller, in the order Bullet finds them, which is not by
// distance.
template <class Hit> struct AllCallback : btCollisionWorld::RayResultCallback {
    explicit AllCallback(std::vector<Hit>& out) : hits(out) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        hits.push_back(
            {r.m_collisionObject, r.m_hitFraction, worldNormal(r, inWorldSpace), childIndex(r)});
        return m_closestHitFraction; // stays 1: every hit along the ray is reported
    }
    std::vector<Hit>& hits;
};

// Static scenery and code-moved colliders never push each other (movers sweep for themselves),
// so their pairs skip the narrow phase instead of computing contacts nobody reads.
class MovingPairsDispatcher : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// The same pairs are not even kept: the broadphase would otherwise hand every one of them to
// the dispatcher each step, only for it to say no. Layer filtering is Bullet's default test.
struct MovingPairsFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        auto* x = static_cast<const btCollisionObject*>(a->m_clientObject);
        auto* y = static_cast<const btCollisionObject*>(b->m_clientObject);
        return !(x->isStaticOrKinematicObject() && y->isStaticOrKinematicObject());
    }
};
MovingPairsFilter movingPairsFilter;

// Wakes the dynamic bodies whose bounds meet a box.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject())
            body->activate(true);
        return true;
    }
};

} // namespace

GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}

PhysicsWorld::PhysicsWorld(const Vec3& gravity)
    : gravity_(gravity), config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<MovingPairsDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    // Bounds are Bullet's to update for the objects awake only: scenery and code-moved
    // colliders sleep, and the sync updates an object's bounds when it moves.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(toBt(gravity_));
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&movingPairsFilter);
    scratch_.reserve(64);
}

// Bodies go first, because removing one can hand its colliders back as standalone ones. The second
// loop then clears those too.
PhysicsWorld::~PhysicsWorld() {
    // Normally empty by now: scenes unload before services go. Anything left lets go of Bullet.
    while (!bodies_.empty())
        removeBody(*bodies_.back());
    while (!colliders_.empty())
        removeStandalone(*colliders_.back());
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    if (PhysicsWorld* w = engine.service<PhysicsWorld>()) return *w;
    PhysicsWorld& w = engine.addService(std::make_unique<PhysicsWorld>());
    engine.listenForPoses(w);
    return w;
}

PhysicsWorld* PhysicsWorld::find(const Engine& engine) {
    return engine.service<PhysicsWorld>();
}

// The new value is stored before the loop, since applyGravity() reads it back from this world.
// Bodies are told one by one because Bullet's own call passes over sleeping ones, and because a
// body may have gravity switched off.
void PhysicsWorld::setGravity(const Vec3& gravity) {
    gravity_ = gravity;
    world_->setGravity(toBt(gravity));
    for (Rigidbody* b : bodies_)
        b->applyGravity();
}

// A layer becomes a single group bit, so layer 4 gives 16. A layer outside 0–31 gives 0, which no
// ray mask can match.
int PhysicsWorld::filterGroup(int layer) {
    return static_cast<int>(layerBit(layer));
}

// --- Membership ---------------------------------------------------------------------------

Rigidbody* PhysicsWorld::ownerBody(const Collider& c) {
    // The search starts at the collider's own object, so a body there wins over one on a parent.
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (Rigidbody* b : o->getComponents<Rigidbody>())
            if (b->inWorld()) return b;
    return nullptr;
}

void PhysicsWorld::attachCollider(Collider& c) {
    if (c.world_) return;
    if (!changes_) changes_ = &c.transform().changes();
    Rigidbody* body = c.joinsBodies() ? ownerBody(c) : nullptr;
    if (body)
        bodyToCollider(*body, c);
    else
        addStandalone(c);
}

void PhysicsWorld::detachCollider(Collider& c) {
    if (c.body_)
        colliderFromBody(c);
    else if (c.object_)
        removeStandalone(c);
    c.world_ = nullptr;
}

void PhysicsWorld::addStandalone(Collider& c) {
    auto object = std::make_unique<btCollisionObject>();
    object->setUserPointer(&c);
    object->setUserIndex(kKindCollider);
    bool mover = c.isMover();
    object->setCollisionFlags(mover ? btCollisionObject::CF_KINEMATIC_OBJECT
                                    : btCollisionObject::CF_STATIC_OBJECT);
    // Statics and movers sleep, as Bullet's own static bodies do: pairs of sleeping objects
    // skip the narrow phase, and a step updates the bounds of no sleeping object (the sync
    // does when one moves).
    object->setActivationState(ISLAND_SLEEPING);
    object->setFriction(c.friction_);
    object->setRestitution(c.restitution_);
    object->setCollisionShape(&c.currentShape());
    Vec3 p;
    Quat q;
    c.shapePose(p, q);
    object->setWorldTransform(toBt(p, q));
    c.layer_ = c.gameObject().layer();
    world_->addCollisionObject(object.get(), filterGroup(c.layer_), -1);
    c.object_ = std::move(object);
    c.world_ = this;
    c.slot_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    moved_.push_back(0);
    Transform& t = c.transform();
    t.addWatcher(c);
    t.rearmWatchers();
}

void PhysicsWorld::removeStandalone(Collider& c) {
    if (!c.object_) return;
    if (!bodies_.empty()) wakeBodiesNear(*c.object_);
    world_->removeCollisionObject(c.object_.get());
    c.object_.reset();
    c.transform().removeWatcher(c);
    auto slot = static_cast<std::size_t>(c.slot_);
    movedCount_ -= moved_[slot];
    colliders_[slot] = colliders_.back();
    colliders_[slot]->slot_ = c.slot_;
    colliders_.pop_back();
    moved_[slot] = moved_.back();
    moved_.pop_back();
    c.slot_ = -1;
    c.world_ = nullptr;
}

void PhysicsWorld::bodyToCollider(Rigidbody& b, Collider& c) {
    c.body_ = &b;
    c.world_ = this;
    c.slot_ = static_cast<int>(b.colliders_.size());
    b.colliders_.push_back(&c);
    // The compound does not hold the new child yet; the rebuild adds it. Until then list and
    // compound differ, which is why ray casts flush first.
    markBodyDirty(b);
}

// Fills the gap with the last collider, which changes that one's child index. The body is marked
// dirty so that the compound is rebuilt in the new order.
void PhysicsWorld::colliderFromBody(Collider& c) {
    Rigidbody& b = *c.body_;
    auto slot = static_cast<std::size_t>(c.slot_);
    b.colliders_[slot] = b.colliders_.back();
    b.colliders_[slot]->slot_ = c.slot_;
    b.colliders_.pop_back();
    c.body_ = nullptr;
    c.world_ = nullptr;
    c.slot_ = -1;
    markBodyDirty(b);
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (b.world_) return;
    if (!changes_) changes_ = &b.transform().changes();
    b.placeholder_ = std::make_unique<btSphereShape>(0.05f);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.placeholder_.get());
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserPointer(&b);
    b.body_->setUserIndex(kKindBody);
    const Transform& t = b.transform();
    b.body_->setWorldTransform(toBt(t.position(), t.rotation()));
    b.signature_ = poseSignature(b.gameObject());
    b.world_ = this;
    b.slot_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
    bodiesSorted_ = false;

    // Claim the colliders below that now have this as their nearest body.
    for (Collider* c : b.gameObject().getComponentsInChildren<Collider>()) {
        if (!c->inWorld() || !c->joinsBodies() || ownerBody(*c) != &b) continue;
        detachCollider(*c);
        bodyToCollider(b, *c);
    }
    b.body_->setLinearVelocity(toBt(b.pendingVelocity_));
    b.body_->setAngularVelocity(toBt(b.pendingAngularVelocity_));
    b.pendingVelocity_ = b.pendingAngularVelocity_ = Vec3(0.0f);
    rebuildBody(b);
    b.applyPending();
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    if (!b.world_) return;
    if (b.inDynamics_) world_->removeRigidBody(b.body_.get());
    b.inDynamics_ = false;
    // Takes the pointer out of the waiting list, so that no later flush reaches a body that has
    // left.
    std::erase(dirtyBodies_, &b);
    b.shapeDirty_ = false;
    // Erases in place rather than swapping in the last body, which keeps the parents-first order.
    // The bodies behind move down one slot and are renumbered.
    bodies_.erase(bodies_.begin() + b.slot_);
    for (std::size_t i = static_cast<std::size_t>(b.slot_); i < bodies_.size(); ++i)
        bodies_[i]->slot_ = static_cast<int>(i);
    b.slot_ = -1;
    b.world_ = nullptr;
    // The list is moved out first, because attachCollider() gives each collider a new owner and
    // slot while the loop runs.
    auto colliders = std::move(b.colliders_);
    b.colliders_.clear();
    for (Collider* c : colliders) {
        c->body_ = nullptr;
        c->world_ = nullptr;
        c->slot_ = -1;
        // Colliders that stay behind go to the next body up, or stand alone.
        if (c->isActiveAndEnabled() && !c->gameObject().destroying()) attachCollider(*c);
    }
    b.body_.reset();
    b.compound_.reset();
    b.placeholder_.reset();
}

// The flag keeps a body from entering the list twice, however many of its colliders change before
// the flush.
void PhysicsWorld::markBodyDirty(Rigidbody& b) {
    if (b.shapeDirty_) return;
    b.shapeDirty_ = true;
    dirtyBodies_.push_back(&b);
}

void PhysicsWorld::flushDirtyBodies() const {
    if (dirtyBodies_.empty()) return;
    // Rebuilding is deferred so that a template's colliders join their body in one go; the
    // world is logically unchanged, so ray casts may flush too.
    auto* self = const_cast<PhysicsWorld*>(this);
    // Works on a moved-out list, since rebuildBody() erases from dirtyBodies_ and would upset a
    // loop over it.
    auto dirty = std::move(self->dirtyBodies_);
    self->dirtyBodies_.clear();
    for (Rigidbody* b : dirty)
        if (b->world_) self->rebuildBody(*b);
}

// Brings shape, mass, flags and layer up to date in one pass. The body leaves the dynamics world
// meanwhile, because its group and mask are fixed on adding and cached pairs may refer to the old
// shape.
void PhysicsWorld::rebuildBody(Rigidbody& b) {
    btRigidBody& body = *b.body_;
    if (b.inDynamics_) world_->removeRigidBody(&body);
    b.inDynamics_ = false;

    const GameObject& owner = b.gameObject();
    const Transform& t = owner.transform();
    Vec3 bodyPos = t.position();
    Quat bodyRot = t.rotation();
    Quat inv = glm::inverse(bodyRot);
    b.layer_ = owner.layer();
    int group = 0;
    int mask = 0;
    btCollisionShape* shape = b.placeholder_.get();
    auto old = std::move(b.compound_); // freed after the body points elsewhere
    if (!b.colliders_.empty()) {
        // With more than four children the compound keeps a bounding-box tree, so that tests need
        // not visit each child.
        b.compound_ = std::make_unique<btCompoundShape>(b.colliders_.size() > 4,
                                                        static_cast<int>(b.colliders_.size()));
        for (Collider* c : b.colliders_) {
            Vec3 p;
            Quat q;
            c->shapePose(p, q);
            // Child poses are relative to the body. With an unturned body at (10, 0, 0), a shape
            // at (10, 2, 0) is added at (0, 2, 0). Children go in list order, so child index and
            // collider slot agree; resolve() and syncBody() rely on that.
            b.compound_->addChildShape(toBt(inv * (p - bodyPos), inv * q), &c->currentShape());
            // Measured only up to the owner, so moving the whole body leaves it unchanged and a
            // part moving against the body shows.
            c->signature_ = poseSignature(c->gameObject(), &owner);
            // Inside a body the body's layer counts, not that of the collider's own object.
            c->layer_ = b.layer_;
        }
        shape = b.compound_.get();
        group = filterGroup(b.layer_);
        mask = -1;
        // A Bullet body has one friction and one restitution, so the first collider in the list
        // sets them for all.
        body.setFriction(b.colliders_.front()->friction_);
        body.setRestitution(b.colliders_.front()->restitution_);
    }
    body.setCollisionShape(shape);
    body.setWorldTransform(toBt(bodyPos, bodyRot));
    // Old and new pose are made equal, so that Bullet does not read the rebuild as motion and
    // derive a velocity from it.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    b.signature_ = poseSignature(owner);

    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic_) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Mass 0 means immovable to Bullet: contacts do not push the body, only code moves it.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(b.mass_, inertia);
        body.setMassProps(b.mass_, inertia);
        // Forced, because a plain state change is ignored while deactivation is disabled, as it is
        // on a body that was kinematic until now.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.updateInertiaTensor();
    if (!b.colliders_.empty()) {
        // Fast small bodies (spent cases) sweep a sphere rather than pass through thin walls.
        btVector3 centre;
        btScalar radius = 0;
        shape->getBoundingSphere(centre, radius);
        // Sweeping starts once a step covers more than half the bounding radius. For a radius of
        // 0.02 that is 0.01, with a swept sphere of 0.008.
        body.setCcdMotionThreshold(radius * 0.5f);
        body.setCcdSweptSphereRadius(radius * 0.4f);
    }
    b.applySettings();
    world_->addRigidBody(&body, group, mask);
    b.applyGravity(); // adding a body gives it the world's gravity; a body without it says so
    b.inDynamics_ = true;
    // addBody() rebuilds directly after marking the body dirty, so its entry is dropped here to
    // save a second rebuild.
    if (b.shapeDirty_) std::erase(dirtyBodies_, &b);
    b.shapeDirty_ = false;
    bodiesSorted_ = false;
}

// --- Syncing ------------------------------------------------------------------------------

void PhysicsWorld::syncTransforms() {
    flushDirtyBodies();
    // Nothing moved since the last sync (as between a frame's start and its first step when
    // the physics hooks move nothing): every collider and body is still in step.
    const std::uint64_t changes = changes_ ? changes_->moves : 0;
    if (changes == syncedChanges_) return;
    // In slot order, as a walk over every collider would meet them.
    for (std::size_t i = 0; movedCount_ > 0 && i < colliders_.size(); ++i)
        if (moved_[i]) syncStandalone(*colliders_[i], false);
    recentlyMoved_.clear();
    for (Rigidbody* b : bodies_)
        syncBody(*b);
    flushDirtyBodies();
    syncedChanges_ = changes;
}

void PhysicsWorld::noteMoved(Collider& c) {
    const auto slot = static_cast<std::size_t>(c.slot_);
    std::uint8_t& moved = moved_[slot];
    if (!moved) recentlyMoved_.push_back(slot);
    movedCount_ += 1u - moved;
    moved = 1;
}

void PhysicsWorld::posesWritten(Engine&) {
    // A crowd's poses are written one figure after another: each one's colliders synced
    // straight away read what is still in cache, where the frame's sync would read it all
    // from memory again.
    for (std::size_t slot : recentlyMoved_)
        if (slot < colliders_.size() && moved_[slot]) syncStandalone(*colliders_[slot], false);
    recentlyMoved_.clear();
}

void PhysicsWorld::syncStandalone(Collider& c, bool force) {
    std::uint8_t& moved = moved_[static_cast<std::size_t>(c.slot_)];
    // Layers change seldom and are told: a crowd's moves need not read each object for one.
    int layer = c.layerTold_ ? c.gameObject().layer() : c.layer_;
    c.layerTold_ = false;
    if (!force && !moved && layer == c.layer_ && !c.shapeDirty_) return;
    movedCount_ -= moved;
    moved = 0;
    btCollisionObject& object = *c.object_;
    if (layer != c.layer_ || c.shapeDirty_ || c.scaleChanged()) {
        // A new shape or layer: take the object out so that no cached pair keeps the old one.
        world_->removeCollisionObject(&object);
        object.setCollisionShape(&c.currentShape());
        c.layer_ = layer;
        Vec3 p;
        Quat q;
        c.shapePose(p, q);
        object.setWorldTransform(toBt(p, q));
        world_->addCollisionObject(&object, filterGroup(layer), -1);
    } else {
        Vec3 p;
        Quat q;
        c.shapePose(p, q);
        object.setWorldTransform(toBt(p, q));
        world_->updateSingleAabb(&object);
    }
    c.transform().rearmWatchers(); // the next move is told again
}

void PhysicsWorld::syncBody(Rigidbody& b) {
    if (b.shapeDirty_ || !b.inDynamics_) return; // rebuilt from its transform anyway
    const GameObject& owner = b.gameObject();
    if (owner.layer() != b.layer_) {
        markBodyDirty(b);
        return;
    }
    btRigidBody& body = *b.body_;
    std::uint64_t signature = poseSignature(owner);
    if (signature != b.signature_) {
        // Moved by code (or with a moved parent): the body jumps to where its object is.
        const Transform& t = owner.transform();
        body.setWorldTransform(toBt(t.position(), t.rotation()));
        // A kinematic body keeps its previous pose beside it: Bullet takes its velocity from
        // the two, so that what it shoves moves off at its speed.
        if (!b.kinematic_) {
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.activate(true);
        }
        world_->updateSingleAabb(&body);
        b.signature_ = signature;
        for (Collider* c : b.colliders_) {
            if (c->scaleChanged()) {
                markBodyDirty(b);
                return;
            }
        }
    }
    if (!b.compound_) return;
    // Colliders on child objects that moved against the body (animated parts) follow it.
    Quat inv;
    Vec3 bodyPos;
    bool have = false;
    for (std::size_t i = 0; i < b.colliders_.size(); ++i) {
        Collider& c = *b.colliders_[i];
        if (&c.gameObject() == &owner && !c.shapeDirty_) continue;
        if (c.shapeDirty_) {
            markBodyDirty(b);
            return;
        }
        std::uint64_t rel = poseSignature(c.gameObject(), &owner);
        if (rel == c.signature_) continue;
        if (c.scaleChanged()) {
            markBodyDirty(b);
            return;
        }
        if (!have) {
            bodyPos = owner.transform().position();
            inv = glm::inverse(owner.transform().rotation());
            have = true;
        }
        Vec3 p;
        Quat q;
        c.shapePose(p, q);
        b.compound_->updateChildTransform(static_cast<int>(i), toBt(inv * (p - bodyPos), inv * q));
        c.signature_ = rel;
        world_->updateSingleAabb(&body);
    }
}

void PhysicsWorld::writeBack() {
    // Depth counts the ancestors, 0 for a root object. nested_ notes whether one of them carries a
    // body in the world. Both are worked out again only after bodies are added or rebuilt.
    if (!bodiesSorted_) {
        for (Rigidbody* b : bodies_) {
            b->depth_ = 0;
            b->nested_ = false;
            for (const GameObject* o = b->gameObject().parent(); o; o = o->parent()) {
                ++b->depth_;
                for (Rigidbody* up : o->getComponents<Rigidbody>())
                    b->nested_ = b->nested_ || up->inWorld();
            }
        }
        // Parents first: a child body's world pose is written after its parent has moved.
        std::stable_sort(
            bodies_.begin(), bodies_.end(),
            [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
        // Sorting moves bodies about, and removeBody() erases by slot, so the slots are
        // renumbered.
        for (std::size_t i = 0; i < bodies_.size(); ++i)
            bodies_[i]->slot_ = static_cast<int>(i);
        bodiesSorted_ = true;
    }
    for (Rigidbody* b : bodies_) {
        // Kinematic bodies are led by their transforms, so nothing is written back for them.
        if (b->kinematic_ || !b->inDynamics_) continue;
        const btRigidBody& body = *b->body_;
        // A resting body stays put, unless a parent body moved it along.
        if (!body.isActive() && !b->nested_) continue;
        const btTransform& t = body.getWorldTransform();
        Transform& tr = b->transform();
        tr.setPositionAndRotation(toVec(t.getOrigin()), physics::toQuat(t.getRotation()));
        // Records the pose just written. Otherwise the next sync would take it for a move by code,
        // set the body's pose again and wake it. Parents are already written, so their change is
        // included.
        b->signature_ = poseSignature(b->gameObject());
    }
}

void PhysicsWorld::wakeBodiesNear(btCollisionObject& object) {
    btVector3 lo;
    btVector3 hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    // A margin of 0.1 units on each side also catches bodies that rest against the object with a
    // small gap.
    btVector3 pad(0.1f, 0.1f, 0.1f);
    WakeCallback wake;
    broadphase_->aabbTest(lo - pad, hi + pad, wake);
}

void PhysicsWorld::step(float dt) {
    // Written this way round so that NaN is refused along with zero and negative times.
    if (!(dt > 0.0f)) return;
    syncTransforms();
    // With 0 substeps Bullet advances once by exactly dt, without splitting or saving up time; the
    // caller sets the rhythm.
    world_->stepSimulation(dt, 0, dt);
    writeBack();
}

void PhysicsWorld::beginFrame(Engine&) {
    syncTransforms();
}

void PhysicsWorld::physicsStep(Engine&, float dt) {
    step(dt);
}

// --- Ray casts ----------------------------------------------------------------------------

bool PhysicsWorld::makeRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                           Vec3& to) const {
    // The negated tests also refuse NaN. Direction need not be unit length: (0, 0, 2) with a
    // distance of 100 gives a squared length of 4 and a factor of 50, so the ray ends 100 units
    // away.
    float len2 = glm::dot(direction, direction);
    if (!(maxDistance > 0.0f) || !(len2 > 1e-20f) || !std::isfinite(len2) ||
        !std::isfinite(origin.x + origin.y + origin.z))
        return false;
    // Child indices are turned into colliders through the body's list, so compounds must match
    // their lists before the ray is cast.
    flushDirtyBodies();
    float length = std::min(maxDistance, kMaxRayDistance);
    to = origin + direction * (length / std::sqrt(len2));
    return true;
}

bool PhysicsWorld::resolve(const RawHit& raw, const Vec3& origin, float length,
                           RaycastHit& out) const {
    Collider* c = nullptr;
    if (raw.object->getUserIndex() == kKindCollider) {
        c = static_cast<Collider*>(raw.object->getUserPointer());
    } else if (raw.object->getUserIndex() == kKindBody) {
        auto* b = static_cast<Rigidbody*>(raw.object->getUserPointer());
        const auto& list = b->colliders_;
        // The index is used only if it fits the list. Failing that, a body with a single collider
        // still has a clear answer; otherwise the hit is dropped.
        if (raw.child >= 0 && static_cast<std::size_t>(raw.child) < list.size())
            c = list[static_cast<std::size_t>(raw.child)];
        else if (list.size() == 1)
            c = list.front();
    }
    if (!c) return false;
    out.collider = c;
    out.rigidbody = c->body_;
    out.transform = &c->transform();
    // A fraction of 0.25 on a ray of 100 units gives 25.
    out.distance = raw.fraction * length;
    btVector3 n = raw.normal;
    // A near-zero normal is left as it is, since normalising it would divide by almost nothing.
    if (n.length2() > 1e-12f) n.normalize();
    out.normal = toVec(n);
    out.point = origin; // the caller adds the direction
    return true;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, std::uint32_t mask) const {
    Vec3 to;
    if (!makeRay(origin, direction, maxDistance, to)) return std::nullopt;
    ClosestCallback cb;
    setMask(cb, mask);
    world_->rayTest(toBt(origin), toBt(to), cb);
    if (!cb.hasHit()) return std::nullopt;
    // Measured from the ray as built, which may have been cut to kMaxRayDistance, because Bullet's
    // fraction refers to that length.
    float length = glm::length(to - origin);
    RaycastHit hit;
    if (!resolve({cb.m_collisionObject, cb.m_closestHitFraction, cb.normal, cb.child}, origin,
                 length, hit))
        return std::nullopt;
    hit.point = origin + (to - origin) * cb.m_closestHitFraction;
    return hit;
}

std::size_t PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     std::uint32_t mask, std::vector<RaycastHit>& out) const {
    // Cleared before the ray is checked, so a refused ray leaves no hits from an earlier call.
    out.clear();
    Vec3 to;
    if (!makeRay(origin, direction, maxDistance, to)) return 0;
    // The raw hits share one buffer to save allocations, so two calls on the same world must not
    // overlap.
    scratch_.clear();
    AllCallback<RawHit> cb(scratch_);
    setMask(cb, mask);
    world_->rayTest(toBt(origin), toBt(to), cb);
    Vec3 span = to - origin;
    float length = glm::length(span);
    for (const RawHit& raw : scratch_) {
        RaycastHit hit;
        if (!resolve(raw, origin, length, hit)) continue;
        hit.point = origin + span * raw.fraction;
        out.push_back(hit);
    }
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out.size();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, std::uint32_t mask) const {
    std::vector<RaycastHit> out;
    raycastAll(origin, direction, maxDistance, mask, out);
    return out;
}

} // namespace eng
