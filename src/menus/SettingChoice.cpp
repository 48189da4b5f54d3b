#include "SettingChoice.h"

#include "platform/core/Engine.h"

namespace menus {

void SettingChoice::bindMethods(eng::MethodBinder<SettingChoice>& b) {
    b.bind("Next", &SettingChoice::Next);
}

void SettingChoice::onStart() {
    show();
}

int SettingChoice::Current() const {
    const int n = static_cast<int>(Choices.size());
    const int v = engine().prefs().getInt(Key, Default);
    return v >= 0 && v < n ? v : Default;
}

void SettingChoice::Next() {
    if (Choices.empty()) return;
    engine().prefs().setInt(Key, (Current() + 1) % static_cast<int>(Choices.size()));
    show();
}

void SettingChoice::show() {
    const int i = Current();
    if (eng::Label* label = Caption.get(); label && i >= 0 && i < static_cast<int>(Choices.size()))
        label->text = Choices[static_cast<std::size_t>(i)];
}

} // namespace menus
