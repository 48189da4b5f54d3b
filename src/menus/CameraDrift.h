#pragma once
// A slow camera drift for the screens that stand over a diorama: the object circles a point
// of interest on a wide arc, rising and falling a little, always looking at the point. It runs
// on the real clock, so the drift goes on whatever the game clock does.

#include "platform/core/Component.h"

namespace menus {

class CameraDrift : public eng::Component {
    ENG_COMPONENT(CameraDrift, eng::Component)
  public:
    /// The point looked at, world units.
    eng::Vec3 target{0.0f};
    /// Horizontal distance from the target, units.
    float radius = 60.0f;
    /// Height above the target, units.
    float height = 18.0f;
    /// Up and down movement around `height`, units.
    float heightSwing = 3.0f;
    /// Centre of the arc as a bearing from the target, degrees (0 looks from -z towards +z).
    float bearing = 0.0f;
    /// Half width of the arc swept to and fro, degrees.
    float sweep = 25.0f;
    /// Seconds of one sweep there and back.
    float period = 80.0f;
    /// Turns the view this far left of the target, degrees, so that the target sits right of
    /// the screen's centre (the menus keep their panels on the left).
    float pan = 0.0f;

    /// Places the object on the arc for `seconds` since the drift began.
    void pose(double seconds);

    void onStart() override;
    void onUpdate() override;

  private:
    double elapsed_ = 0.0;
};

} // namespace menus
