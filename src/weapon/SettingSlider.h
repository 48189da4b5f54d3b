#pragma once
// A slider of a settings screen behind a stored float: it opens where the stored value puts it,
// writes every change, and saves to disk once a change is let go of. A setting never written
// reads as Default.

#include "platform/core/Component.h"

#include <string>

namespace eng {
class Slider;
}

class SettingSlider : public eng::Component {
    ENG_COMPONENT(SettingSlider, eng::Component)
  public:
    /// The stored setting (a float in the slider's range).
    std::string Key;
    /// The setting's value while it has never been stored.
    float Default = 1.0f;
    /// The slider widget.
    eng::Handle<eng::Slider> slider;

    void onStart() override;
    void onUpdate() override;
    void onAppQuit() override;

  private:
    float saved_ = 0.0f; // the value the disk holds
};
