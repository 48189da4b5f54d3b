#include "SettingSlider.h"

#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"

void SettingSlider::onStart() {
    saved_ = engine().prefs().getFloat(Key, Default);
    if (slider) slider->setValueWithoutNotify(saved_);
}

void SettingSlider::onUpdate() {
    if (!slider) return;
    const float value = slider->value();
    if (value == saved_ || slider->dragging()) return;
    engine().prefs().setFloat(Key, value);
    engine().prefs().save();
    saved_ = value;
}

void SettingSlider::onAppQuit() {
    if (!slider) return;
    engine().prefs().setFloat(Key, slider->value());
}
