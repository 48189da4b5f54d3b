#pragma once
// The aim sensitivity slider of a settings screen: the stored "Sensitivity" is twice the
// slider's value, written every frame and saved to disk once a change is let go of.

#include "platform/core/Component.h"

namespace eng {
class Slider;
}

class sensitivity : public eng::Component {
    ENG_COMPONENT(sensitivity, eng::Component)
  public:
    /// The one name of the setting wherever its slider shows: it turns touch, mouse and stick.
    static constexpr const char* kCaption = "LOOK SPEED";
    /// The slider widget; its range is set in the scene.
    eng::Handle<eng::Slider> _sensitivity;
    /// Twice the slider's value: the look speed factor it stands for.
    float Sens = 0.0f;

    void onStart() override;
    void onUpdate() override;
    void onAppQuit() override;

  private:
    void store();

    float saved_ = 0.0f; // the factor the disk holds
};
