#pragma once
// A large flat static ground: a slab whose top face lies at the object's origin, `extent`
// units across in x and z and `thickness` deep below it.

#include "Collider.h"

namespace eng {

class GroundCollider : public Collider {
    ENG_COMPONENT(GroundCollider, Collider)
  public:
    /// Width along x and depth along z, in units.
    Vec2 extent() const { return extent_; }
    void setExtent(Vec2 extent);
    /// Depth of the slab below its top face, in units.
    float thickness() const { return thickness_; }
    void setThickness(float thickness);

  protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    bool joinsBodies() const override { return false; }
    Vec3 shapeCenter() const override;

  private:
    Vec2 extent_{4000.0f, 4000.0f};
    float thickness_ = 10.0f;
};

} // namespace eng
