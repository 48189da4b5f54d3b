#pragma once
// Flash and smoke at a muzzle, on the muzzle-flash object that a shot's animation shows: each
// time it is shown, one burst along the barrel. An enemy's is sized to give the shooter away
// at range; the player's flashes over the world with the rifle, and its smoke drifts in the
// world in front of the muzzle, so the scope sees it too.

#include "platform/core/Component.h"

namespace content {

class MuzzleBurst : public eng::Component {
    ENG_COMPONENT(MuzzleBurst, eng::Component)
  public:
    /// The player's rifle rather than an enemy's.
    bool player = false;
    /// Bursts shown since the start, for tests.
    int bursts = 0;

    void onEnable() override;
};

} // namespace content
