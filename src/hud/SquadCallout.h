#pragma once
// Says so when the squad turns on the player: the first enemy to open fire after a quiet spell
// brings up a call-out under the clock for a few seconds.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {
class Widget;
}

namespace hud {

class SquadCallout : public eng::Component {
    ENG_COMPONENT(SquadCallout, eng::Component)
  public:
    /// What the call-out says.
    static constexpr const char* kText = "SPOTTED! THEY'RE SHOOTING BACK";
    /// Real seconds it shows, and the quiet (no enemy turning) after which it may show again.
    static constexpr float kShowSeconds = 2.6f;
    static constexpr float kQuietSeconds = 12.0f;

    /// The call-out with its backing; its group alpha fades it.
    eng::Handle<eng::Widget> box;

    /// True while the call-out shows.
    bool showing() const;

    void onStart() override;
    void onUpdate() override;

  private:
    int seenTurns_ = 0;
    double shownAt_ = -1.0;
    double lastTurnAt_ = -1e9;
};

} // namespace hud
