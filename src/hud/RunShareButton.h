#pragma once
// The "SHARE" button of the level's end panels: it hands the run on as a link that plays it
// (through the host's replay shelf) and says on its caption what became of it. Only hosts that
// share runs get the button.

#include "platform/core/Component.h"

namespace eng {
class Label;
}

namespace content {

class RunShareButton : public eng::Component {
    ENG_COMPONENT(RunShareButton, eng::Component)
  public:
    static constexpr const char* kCaption = "SHARE";
    static constexpr const char* kNotShared = "NOT SHARED";

    static void bindMethods(eng::MethodBinder<RunShareButton>& b);

    /// The button's caption.
    eng::Handle<eng::Label> caption;

    /// Shares the run so far; the button's click.
    void ShareRun();
    void onEnable() override;
};

} // namespace content
