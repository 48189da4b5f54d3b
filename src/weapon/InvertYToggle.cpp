#include "InvertYToggle.h"

#include "FPSController.h"
#include "levelplay/Helper.h"
#include "platform/core/Engine.h"

void InvertYToggle::bindMethods(eng::MethodBinder<InvertYToggle>& b) {
    b.bind("Toggle", &InvertYToggle::Toggle);
}

void InvertYToggle::onStart() {
    showState();
}

void InvertYToggle::Toggle() {
    engine().prefs().setInt(Helper::SettingKeys::InvertY, IsOn() ? 0 : 1);
    engine().prefs().save();
    showState();
}

bool InvertYToggle::IsOn() const {
    return FPSController::storedInvertY(engine().prefs());
}

void InvertYToggle::showState() {
    if (eng::GameObject* mark = OnMark.get()) mark->setActive(IsOn());
}
