#pragma once
// A setting of a few named choices on a settings screen: each press of its button stores the
// next choice under Key (an int, the choice's index) and shows its name on the caption; a
// stored value out of range reads as Default.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"

#include <string>
#include <vector>

namespace menus {

class SettingChoice : public eng::Component {
    ENG_COMPONENT(SettingChoice, eng::Component)
  public:
    /// The stored setting.
    std::string Key;
    /// The choices' names, in the order the button steps through them.
    std::vector<std::string> Choices;
    /// The choice while none (or none in range) is stored.
    int Default = 0;
    /// Shows the current choice's name.
    eng::Handle<eng::Label> Caption;

    /// Stores the next choice (after the last, the first) and shows it.
    void Next();
    /// The current choice's index.
    int Current() const;

    static void bindMethods(eng::MethodBinder<SettingChoice>& b);

    void onStart() override;

  private:
    void show();
};

} // namespace menus
