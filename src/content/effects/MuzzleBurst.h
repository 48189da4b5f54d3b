#pragma once
// Flash and smoke at a muzzle, one burst along the barrel per shot. An enemy's sits on the
// muzzle-flash object his shot's animation shows, bursts each time it is shown, and is sized
// to give the shooter away at range. The player's sits on the rifle's muzzle and bursts on
// each of the rifle's shots, also while scoped, when the rifle is not drawn and does not
// animate: the flash shows over the world with the rifle, the smoke drifts in the world in
// front of the muzzle, so the scope sees it too.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class RifleParts;

namespace content {

class MuzzleBurst : public eng::Component {
    ENG_COMPONENT(MuzzleBurst, eng::Component)
  public:
    /// The player's rifle whose shots this muzzle shows; empty for an enemy's.
    eng::Handle<RifleParts> rifle;
    /// Bursts shown since the start, for tests.
    int bursts = 0;

    void onStart() override;
    void onEnable() override;
    void onUpdate() override;

  private:
    void burst();

    float lastShot_ = 0.0f;
};

} // namespace content
