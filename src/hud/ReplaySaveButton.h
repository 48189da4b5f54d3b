#pragma once
// The "SAVE REPLAY" button of the level's pause and end panels: it saves the run so far as a
// replay through the host's replay shelf and says on its caption how that went. Only hosts that
// keep replays get the button.

#include "platform/core/Component.h"

#include <string>

namespace eng {
class Label;
}

namespace hud {

class ReplaySaveButton : public eng::Component {
    ENG_COMPONENT(ReplaySaveButton, eng::Component)
  public:
    static constexpr const char* kCaption = "SAVE REPLAY";
    static constexpr const char* kSaved = "REPLAY SAVED";
    static constexpr const char* kNotSaved = "NOT SAVED";

    static void bindMethods(eng::MethodBinder<ReplaySaveButton>& b);

    /// The button's caption.
    eng::Handle<eng::Label> caption;
    /// What the replay's file name says of the run ("level3").
    std::string label;

    /// Saves the run so far; the button's click.
    void SaveReplay();
    void onEnable() override;
};

} // namespace hud
