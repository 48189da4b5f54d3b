#pragma once
// A box collider: `size` along the object's local axes, around the centre offset.

#include "Collider.h"

namespace eng {

class BoxCollider : public Collider {
    ENG_COMPONENT(BoxCollider, Collider)
  public:
    /// Edge lengths in the object's local units (before its scale).
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);

  protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;

  private:
    Vec3 size_{1.0f};
};

} // namespace eng
