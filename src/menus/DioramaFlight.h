#pragma once
// Keeps the menu's helicopter flying: once it hovers for good at its last waypoint it waits a
// little, then flies its run again from the first waypoint, handing out its landing points
// from the start. The menu's air drop so goes on for as long as the menu stays up.

#include "platform/core/Component.h"

namespace menus {

class DioramaFlight : public eng::Component {
    ENG_COMPONENT(DioramaFlight, eng::Component)
  public:
    /// Seconds the helicopter hovers at its last waypoint before the next run.
    float pause = 3.0f;

    void onStart() override;
    void onUpdate() override;

  private:
    int firstLanding_ = 0;
    float waited_ = 0.0f;
};

} // namespace menus
