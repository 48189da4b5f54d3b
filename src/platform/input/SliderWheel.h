#pragma once
// Lets the mouse wheel step the slider on the same object (the zoom slider on desktops),
// while the slider responds.

#include "platform/core/Component.h"

namespace eng {

class SliderWheel : public Component {
    ENG_COMPONENT(SliderWheel, Component)
  public:
    /// Slider value change per wheel step.
    float step = 0.1f;

    void onUpdate() override;
};

} // namespace eng
