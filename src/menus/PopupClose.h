#pragma once
// Opens and closes the pop-up it sits on: a button that names `Open` or `Close` plays the
// click and shows or hides the pop-up's object. For pop-ups whose screen controller has no
// operation of its own for them (the gun shop's not-enough-coins message, the main menu's
// settings).

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace menus {

class PopupClose : public eng::Component {
    ENG_COMPONENT(PopupClose, eng::Component)
  public:
    /// Played through the audio service on opening and closing; none plays nothing.
    eng::AudioClipPtr clickSound;

    /// Plays the click and activates this object (a button may call it while it is hidden).
    void Open();
    /// Plays the click and deactivates this object.
    void Close();

    static void bindMethods(eng::MethodBinder<PopupClose>& m);
};

} // namespace menus
