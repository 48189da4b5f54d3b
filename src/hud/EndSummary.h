#pragma once
// The line of an end panel that says how the run went, filled in when the panel shows: on the
// complete panel the targets taken down, the coins now held and what this run earned; on the failed
// panel what ended the run (the clock, the player's health, or a soldier who got through).

#include "platform/core/Component.h"

#include <string>

namespace eng {
class Label;
}

namespace hud {

class HudReadout;

class EndSummary : public eng::Component {
    ENG_COMPONENT(EndSummary, eng::Component)
  public:
    /// The line to fill.
    eng::Handle<eng::Label> detail;
    /// The complete panel's summary (else the failed panel's reason).
    bool completed = false;
    /// The play panel's readout, which knows what the run has earned.
    eng::Handle<HudReadout> run;

    /// What the line says for the current run.
    std::string summary() const;

    void onEnable() override;
};

} // namespace hud
