#pragma once
// The invert-Y switch of a settings screen: a button calls Toggle, the stored "InvertY" flips
// between 0 and 1, and the aim controller picks it up on its next frame.

#include "platform/core/Component.h"

class InvertYToggle : public eng::Component {
    ENG_COMPONENT(InvertYToggle, eng::Component)
  public:
    /// Shown while the inversion is on (a check mark, an "On" label); optional.
    eng::Handle<eng::GameObject> OnMark;

    /// Flips the stored "InvertY" (0 to 1, anything else to 0) and shows it on OnMark.
    void Toggle();
    /// True while the stored "InvertY" inverts the vertical look.
    bool IsOn() const;

    static void bindMethods(eng::MethodBinder<InvertYToggle>& b);

    void onStart() override;

  private:
    void showState();
};
