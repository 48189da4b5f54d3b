#pragma once
// Turns a truck's wheels. A rider who dies on the truck disables it, and the wheels stand.

#include "platform/core/Component.h"

class TyreRotation : public eng::Component {
    ENG_COMPONENT(TyreRotation, eng::Component)
  public:
    /// Turning speed, degrees per second.
    float Rotational_Speed = 0.0f;
    /// The wheels, each turned about its own right axis.
    eng::Handle<eng::GameObject> FL;
    eng::Handle<eng::GameObject> RL;
    eng::Handle<eng::GameObject> RL1;
    eng::Handle<eng::GameObject> RR;
    eng::Handle<eng::GameObject> RR1;

    void onUpdate() override;
};
