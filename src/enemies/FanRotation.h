#pragma once
// A spinning fan: the blades turn about their downward axis, the small fan about its right axis.

#include "platform/core/Component.h"

class FanRotation : public eng::Component {
    ENG_COMPONENT(FanRotation, eng::Component)
  public:
    /// Turning speed, degrees per second.
    float Rotational_Speed = 0.0f;
    /// The small fan, turned about its own right axis.
    eng::Handle<eng::GameObject> Small_Fan;

    void onUpdate() override;
};
