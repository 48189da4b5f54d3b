#pragma once
// The phone's vibration in a level: a short buzz on each shot of the player's rifle, a longer
// one on each hit the player takes, the longest on each kill, while the stored setting is on.
// It watches what the level's own counters say, so no game class needs to know of it.

#include "platform/core/Component.h"

namespace hud {

class Haptics : public eng::Component {
    ENG_COMPONENT(Haptics, eng::Component)
  public:
    /// Buzz lengths, milliseconds.
    static constexpr int kShotMs = 20;
    static constexpr int kHitMs = 60;
    static constexpr int kKillMs = 90;

    void onStart() override;
    void onUpdate() override;

  private:
    const void* gun_ = nullptr; // the rifle carried last frame
    int chamber_ = 0;           // its chambered rounds then
    int health_ = 0;
    int kills_ = 0;
};

} // namespace hud
