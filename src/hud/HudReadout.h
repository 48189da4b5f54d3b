#pragma once
// The play panel's live numbers that no game class writes: the rounds in the chamber and the
// clip of the carried rifle, the coins this run has earned beside the coins it started with,
// and the countdown's colour, which turns amber in its last ten seconds.

#include "platform/core/Component.h"

#include <string>

namespace eng {
class Label;
}

namespace hud {

class HudReadout : public eng::Component {
    ENG_COMPONENT(HudReadout, eng::Component)
  public:
    /// Seconds left at which the countdown turns amber.
    static constexpr int kWarnSeconds = 10;

    /// Shows "chamber | clip" of the carried rifle.
    eng::Handle<eng::Label> rounds;
    /// The level controller's countdown label, recoloured here.
    eng::Handle<eng::Label> countdown;
    /// Shows the coins earned since the level started ("+40 this run").
    eng::Handle<eng::Label> earned;
    /// The stored coins when the level started.
    int startCash = 0;

    /// Coins added to the store since the level started.
    int earnedCoins() const;
    /// Text of the earned readout ("+40 this run").
    static std::string earnedText(int coins);

    /// Text of the rounds readout: the chambered round and the clip ("1 | 29").
    static std::string roundsText(int chamber, int clip);

    void onStart() override;
    void onUpdate() override;
};

} // namespace hud
