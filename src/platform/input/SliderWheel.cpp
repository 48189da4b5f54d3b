/*
 * Polls the wheel in each update and offsets the slider from its current value: 2 wheel steps at
 * the default 0.1 ask for 0.2 more.
 */
#include "SliderWheel.h"

#include "Input.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"

namespace eng {

void SliderWheel::onUpdate() {
    Input* input = Input::find(engine());
    if (!input || input->wheel() == 0.0f) return;
    Slider* slider = getComponent<Slider>();
    if (slider && slider->responds()) slider->setValue(slider->value() + input->wheel() * step);
}

} // namespace eng
