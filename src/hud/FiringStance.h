#pragma once
// Keeps the player rig in the intro's hands until play starts, then stands it at the level's
// firing position. The intro glides the rig there, but a skipped intro stops it wherever it
// was; and the rig's mover would pull it to the ground while the intro flies it, so the mover
// stays off until the rig stands where play begins.

#include "platform/core/Component.h"

namespace hud {

class FiringStance : public eng::Component {
    ENG_COMPONENT(FiringStance, eng::Component)
  public:
    /// True once the rig has been stood at the firing position.
    bool standing() const { return standing_; }

    void onStart() override;
    void onUpdate() override;

  private:
    void stand();

    bool standing_ = false;
};

} // namespace hud
