#include "sensitivity.h"

#include "FPSController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"

void sensitivity::onStart() {
    // The slider opens where the stored factor puts it (a fresh install reads 1.0, the middle
    // of a 0..1 slider), so visiting the screen does not reset the player's choice.
    const float stored = engine().prefs().getFloat(FPSController::kSensitivityKey,
                                                   FPSController::kSensitivityDefault);
    if (_sensitivity) _sensitivity->setValueWithoutNotify(stored / 2.0f);
    saved_ = stored;
}

void sensitivity::onUpdate() {
    store();
    // Saved once the player lets go, not on every frame of a drag.
    if (_sensitivity && Sens != saved_ && !_sensitivity->dragging()) {
        engine().prefs().save();
        saved_ = Sens;
    }
}

void sensitivity::onAppQuit() {
    store();
    engine().prefs().save();
}

void sensitivity::store() {
    if (!_sensitivity) return;
    Sens = 2.0f * _sensitivity->value();
    engine().prefs().setFloat(FPSController::kSensitivityKey, Sens);
}
