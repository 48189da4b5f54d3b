#pragma once
// The engine's physics service on Bullet: colliders, rigid bodies, character movers and ray
// casts. It is an engine system, so it is stepped by the engine:
//
//   engine.addService(std::make_unique<eng::PhysicsWorld>());       // or PhysicsWorld::of(engine)
//   auto* physics = engine.service<eng::PhysicsWorld>();
//   if (auto hit = physics->raycast(origin, dir, 100.0f, eng::kBulletWalkThroughMask)) ...
//
// Static and code-moved colliders are brought in step with their transforms at the start of
// every frame and before every physics step; only those whose object (or an ancestor) moved
// are touched, and their transforms tell them so: the others cost nothing. Code that moves a
// collider and casts a ray in the same frame calls syncTransforms() in between.

#include "Layers.h"
#include "RaycastHit.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/TransformChanges.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace eng {

class Collider;
class Engine;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
  public:
    /// Gravity of a new world, units per second squared.
    static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
    /// Longest ray the world casts, in units; longer ones are cut to it.
    static constexpr float kMaxRayDistance = 100000.0f;

    explicit PhysicsWorld(const Vec3& gravity = kDefaultGravity);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The engine's physics world; one is registered on first use when the host gave none.
    static PhysicsWorld& of(Engine& engine);
    /// The engine's physics world, or nullptr when none is registered.
    static PhysicsWorld* find(const Engine& engine);

    /// Gravity in units per second squared.
    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& gravity);

    // --- Ray casts ----------------------------------------------------------------------
    /// Nearest hit from `origin` along `direction` (any length) within `maxDistance` units,
    /// on the layers in `mask`; nothing for a zero direction or a distance of 0 or less.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = kMaxRayDistance,
                                      std::uint32_t mask = kDefaultRaycastMask) const;
    /// Every hit along the ray, nearest first; at most one hit per collider.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance = kMaxRayDistance,
                                       std::uint32_t mask = kDefaultRaycastMask) const;
    /// The same into `out` (cleared first), which keeps its storage between calls; the count.
    std::size_t raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                           std::uint32_t mask, std::vector<RaycastHit>& out) const;

    // --- Stepping -----------------------------------------------------------------------
    /// Brings every collider and body in step with its transform now.
    void syncTransforms();
    /// Advances the world by `dt` seconds without the engine (tools, tests).
    void step(float dt);
    /// Colliders in the world that belong to no body.
    std::size_t staticColliderCount() const { return colliders_.size(); }
    /// Rigid bodies in the world.
    std::size_t bodyCount() const { return bodies_.size(); }
    /// The Bullet world underneath (benchmarks compare against it; game code has no need).
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }

    void beginFrame(Engine& engine) override;
    void physicsStep(Engine& engine, float dt) override;
    /// Syncs the colliders moved since the last call, while their poses are in cache.
    void posesWritten(Engine& engine) override;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterMover;
    struct RawHit;

    // Collider and body membership, called from their enable and disable hooks.
    void attachCollider(Collider& c);
    void detachCollider(Collider& c);
    void addStandalone(Collider& c);
    void removeStandalone(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void bodyToCollider(Rigidbody& b, Collider& c);
    void colliderFromBody(Collider& c);
    /// Nearest body in the world on the collider's object or an ancestor.
    static Rigidbody* ownerBody(const Collider& c);

    // Syncing.
    void syncStandalone(Collider& c, bool force);
    void noteMoved(Collider& c);
    void syncBody(Rigidbody& b);
    void rebuildBody(Rigidbody& b);
    void markBodyDirty(Rigidbody& b);
    void flushDirtyBodies() const;
    void writeBack();
    void wakeBodiesNear(btCollisionObject& object);
    static int filterGroup(int layer);

    // Ray helpers.
    bool makeRay(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& to) const;
    bool resolve(const RawHit& raw, const Vec3& origin, float length, RaycastHit& out) const;

    Vec3 gravity_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Collider*> colliders_; // standalone colliders
    std::vector<std::uint8_t> moved_;  // by slot: the collider's object moved since its sync
    std::size_t movedCount_ = 0;
    // Slots noted moved since the last posesWritten; a slot may have been reused since, so
    // only those still marked moved are synced.
    std::vector<std::size_t> recentlyMoved_;
    std::vector<Rigidbody*> bodies_; // kept sorted by hierarchy depth when bodiesSorted_
    mutable std::vector<Rigidbody*> dirtyBodies_;
    mutable std::vector<RawHit> scratch_;
    bool bodiesSorted_ = true;
    // The engine's change counts, from the first collider or body that comes in.
    const TransformChanges* changes_ = nullptr;
    std::uint64_t syncedChanges_ = ~std::uint64_t{0}; // their moves at the last sync
};

} // namespace eng
