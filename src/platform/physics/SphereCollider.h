#pragma once
// A sphere collider around the centre offset; the object's largest scale axis scales it.

#include "Collider.h"

namespace eng {

class SphereCollider : public Collider {
    ENG_COMPONENT(SphereCollider, Collider)
  public:
    /// Radius in the object's local units.
    float radius() const { return radius_; }
    void setRadius(float radius);

  protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;

  private:
    float radius_ = 0.5f;
};

} // namespace eng
