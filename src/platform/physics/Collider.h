#pragma once
// Base of the colliders: a shape on a scene object that follows the object's world pose and
// scale, sits on the object's layer and is struck by ray casts. A disabled collider, or one on
// an inactive object, is out of the world: it is never struck and never collides.
//
// A collider belongs to the nearest enabled Rigidbody on its own object or an ancestor and
// moves with it; without one it is a static or code-moved (kinematic) collider that the world
// brings in step with its transform before every physics step and every frame.

#include "platform/core/Component.h"
#include "platform/core/TransformWatcher.h"

#include <cstdint>
#include <memory>
#include <string>

class btCollisionObject;
class btCollisionShape;

namespace eng {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component, private TransformWatcher {
    ENG_COMPONENT(Collider, Component)
  public:
    Collider();
    ~Collider() override;

    /// Offset of the shape from the object's origin, in the object's local units.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);
    /// Surface friction for bodies that touch it (0 = ice).
    float friction() const { return friction_; }
    void setFriction(float friction);
    /// Bounciness, 0 (none) to 1.
    float restitution() const { return restitution_; }
    void setRestitution(float restitution);

    /// The rigid body this collider moves with, or nullptr for a static or kinematic one.
    Rigidbody* attachedRigidbody() const { return body_; }
    /// Tag of the collider's scene object.
    const std::string& tag() const;
    /// Name of the collider's scene object.
    const std::string& name() const;
    /// True while the collider takes part in collisions and ray casts.
    bool inWorld() const { return world_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

  protected:
    /// The Bullet shape at a world scale (the object's scale, each axis positive).
    virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const = 0;
    /// False for colliders that never join a rigid body (the character mover).
    virtual bool joinsBodies() const { return true; }
    /// True for a collider that code moves every frame (the character mover).
    virtual bool isMover() const { return false; }
    /// False for colliders that stay upright whatever their object's rotation.
    virtual bool followsRotation() const { return true; }
    /// Centre of the shape in the object's local units (the centre offset unless a shape
    /// places itself otherwise).
    virtual Vec3 shapeCenter() const { return center_; }
    /// Rebuilds the shape for the next ray cast or step; call after a size change.
    void shapeChanged();

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterMover;

    /// A standalone collider's object moved: the world brings it in step at its next sync.
    void transformMoved() override;
    /// The same, and the sync reads the object's layer again.
    void layerChanged() override;

    /// The shape at the object's current scale, rebuilt when the scale or size changed.
    btCollisionShape& currentShape();
    /// True when the object's scale is no longer the shape's; walks up the hierarchy only
    /// after some scale somewhere changed.
    bool scaleChanged();
    /// World pose of the shape: the object's pose with the centre offset applied.
    void shapePose(Vec3& position, Quat& rotation) const;

    Vec3 center_{0.0f};
    float friction_ = 0.6f;
    float restitution_ = 0.0f;

    // World-side state, kept by PhysicsWorld and Rigidbody.
    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionObject> object_; // standalone colliders only
    int slot_ = -1; // index in the world's standalone list or the body's collider list
    int layer_ = -1;
    bool shapeDirty_ = true;
    bool layerTold_ = false; // the object's layer changed since the sync last read it
    std::unique_ptr<btCollisionShape> shape_;
    Vec3 shapeScale_{0.0f};
    std::uint64_t scaleSeen_ = ~std::uint64_t{0}; // the engine's scale count it held at
    std::uint64_t signature_ = 0; // a body's collider: its pose within the body when last synced
};

} // namespace eng
