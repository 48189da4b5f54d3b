#pragma once
// A character's upright capsule that code moves: it slides along the ground, walls and other
// colliders instead of passing through them, knows when it stands on the ground, and is
// struck by ray casts like any collider. A disabled mover neither moves nor is struck.

#include "Collider.h"

namespace eng {

class CharacterMover : public Collider {
    ENG_COMPONENT(CharacterMover, Collider)
  public:
    /// What the last move touched (bits).
    enum Collision : unsigned { kNone = 0, kSides = 1u << 0, kAbove = 1u << 1, kBelow = 1u << 2 };

    /// Capsule radius in units.
    float radius() const { return radius_; }
    void setRadius(float radius);
    /// Whole capsule height in units, end caps included (never shorter than 2 × radius).
    float height() const { return height_; }
    void setHeight(float height);
    /// Steepest ground it stands and walks on, in degrees; steeper faces act as walls.
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    /// Gap it keeps from what it touches, in units.
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float units) { skinWidth_ = units; }

    /// Moves by `delta` world units, sliding along what it meets; returns Collision bits.
    unsigned move(const Vec3& delta);
    /// Moves at `velocity` (units/s; its y is ignored) for this frame's time while gravity
    /// builds up a fall; true when it ends on the ground.
    bool simpleMove(const Vec3& velocity);
    /// Velocity of the last move, units per second.
    Vec3 velocity() const { return velocity_; }
    /// True when the last move ended standing on something.
    bool isGrounded() const { return grounded_; }
    /// Collision bits of the last move.
    unsigned collisionFlags() const { return flags_; }

    void onDisable() override;

  protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    bool joinsBodies() const override { return false; }
    bool followsRotation() const override { return false; }
    bool isMover() const override { return true; }

  private:
    struct SweepHit {
        float distance = 0.0f;
        Vec3 normal{0.0f};
    };
    bool sweep(const Vec3& from, const Vec3& dir, float distance, SweepHit& hit) const;
    Vec3 slide(Vec3 pos, const Vec3& motion, bool vertical, unsigned& flags) const;
    Vec3 depenetrate(Vec3 pos);

    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.02f;
    Vec3 velocity_{0.0f};
    float fallSpeed_ = 0.0f;
    unsigned flags_ = kNone;
    bool grounded_ = false;
};

} // namespace eng
