#include "SettingToggle.h"

#include "platform/core/Engine.h"

void SettingToggle::bindMethods(eng::MethodBinder<SettingToggle>& b) {
    b.bind("Toggle", &SettingToggle::Toggle);
}

bool SettingToggle::stored(const eng::PrefStore& prefs, const std::string& key, bool defaultOn) {
    return prefs.getInt(key, defaultOn ? 1 : 0) == 1;
}

void SettingToggle::onStart() {
    showState();
}

void SettingToggle::Toggle() {
    engine().prefs().setInt(Key, IsOn() ? 0 : 1);
    showState();
}

bool SettingToggle::IsOn() const {
    return stored(engine().prefs(), Key, DefaultOn);
}

void SettingToggle::showState() {
    if (eng::GameObject* mark = OnMark.get()) mark->setActive(IsOn());
}
