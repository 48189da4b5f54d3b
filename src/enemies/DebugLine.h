#pragma once
// A straight line between two world points, drawn by the renderer of its own object: the
// object is placed at the middle, turned along the line and stretched to its length. The
// bullet's debug line template carries one beside a box renderer.

#include "platform/core/Component.h"

class DebugLine : public eng::Component {
    ENG_COMPONENT(DebugLine, eng::Component)
  public:
    /// Thickness of the drawn line, units.
    float width = 0.02f;

    /// Sets point 0 or 1 (world units) and refits the line; other indices are ignored.
    void setPosition(int index, const eng::Vec3& point);
    /// Point 0 or 1; the origin for other indices.
    eng::Vec3 position(int index) const;

  private:
    void fit();

    eng::Vec3 points_[2]{eng::Vec3{0.0f}, eng::Vec3{0.0f}};
};
