#pragma once
// An on/off switch of a settings screen: a button calls Toggle, the stored setting under Key
// flips between 0 and 1, and what reads the setting picks it up on its next frame. A setting
// never written reads as DefaultOn.

#include "platform/core/Component.h"

#include <string>

namespace eng {
class PrefStore;
}

class SettingToggle : public eng::Component {
    ENG_COMPONENT(SettingToggle, eng::Component)
  public:
    /// The stored setting (an int, 1 on and 0 off).
    std::string Key;
    /// The setting's value while it has never been stored.
    bool DefaultOn = false;
    /// Shown while the setting is on (a check mark, an "On" label); optional.
    eng::Handle<eng::GameObject> OnMark;

    /// Flips the stored setting and shows it on OnMark.
    void Toggle();
    /// True while the setting is on.
    bool IsOn() const;
    /// True when `key` in `prefs` is on: 1, or absent with `defaultOn`.
    static bool stored(const eng::PrefStore& prefs, const std::string& key, bool defaultOn);

    static void bindMethods(eng::MethodBinder<SettingToggle>& b);

    void onStart() override;

  private:
    void showState();
};
