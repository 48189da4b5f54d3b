#pragma once
// Zoom-scaled look: while the rifle is scoped, the mouse, the stick and the touch pad turn the
// view in proportion to the scope's field of view, so one count moves the picture about as far
// on the screen at every zoom level as at the first. The stored setting "ZoomScaledLook" (on
// unless stored 0) switches it; scripted input (the bot) is never scaled.

#include "platform/core/Component.h"

class ZoomLook : public eng::Component {
    ENG_COMPONENT(ZoomLook, eng::Component)
  public:
    /// The look scale for a scope now at `fieldOfView` whose first zoom level is `firstLevel`
    /// (degrees): their ratio, never above 1.
    static float scaleFor(float fieldOfView, float firstLevel);

    void onUpdate() override;
    void onDisable() override;
};
