#pragma once
// Closes the pop-up it sits on: a button that names `Close` plays the click and hides the
// pop-up's object. For messages whose screen controller has no operation of its own to hide
// them (the gun shop's not-enough-coins message).

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace content {

class PopupClose : public eng::Component {
    ENG_COMPONENT(PopupClose, eng::Component)
  public:
    /// Played through the audio service on closing; none plays nothing.
    eng::AudioClipPtr clickSound;

    /// Plays the click and deactivates this object.
    void Close();

    static void bindMethods(eng::MethodBinder<PopupClose>& m);
};

} // namespace content
