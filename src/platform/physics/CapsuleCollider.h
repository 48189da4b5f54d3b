#pragma once
// A capsule collider: a cylinder with half-sphere ends along one local axis (y by default).
// `height` is the whole length, end caps included.

#include "Collider.h"

namespace eng {

enum class Axis { X, Y, Z };

class CapsuleCollider : public Collider {
    ENG_COMPONENT(CapsuleCollider, Collider)
  public:
    /// Radius in the object's local units.
    float radius() const { return radius_; }
    void setRadius(float radius);
    /// Whole length in the object's local units (never shorter than 2 × radius).
    float height() const { return height_; }
    void setHeight(float height);
    /// Local axis the capsule lies along.
    Axis axis() const { return axis_; }
    void setAxis(Axis axis);

  protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis axis_ = Axis::Y;
};

} // namespace eng
