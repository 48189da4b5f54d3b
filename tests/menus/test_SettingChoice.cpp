#include "MenuFixture.h"
#include "menus/SettingChoice.h"
#include "platform/ui/Label.h"

namespace {

using menutest::MenuFixture;

constexpr const char* kKey = "Graphics";

class SettingChoiceTest : public MenuFixture {
  protected:
    menus::SettingChoice& build() {
        addScene("settings", [this](eng::Scene& s) {
            auto& c = make(s, "Choice").addComponent<menus::SettingChoice>();
            c.Key = kKey;
            c.Choices = {"LOW", "MIDDLE", "HIGH"};
            c.Default = 1;
            c.Caption = &make(s, "Caption").addComponent<eng::Label>();
            choice = &c;
        });
        enter("settings");
        return *choice;
    }
    std::string caption() const { return choice->Caption.get()->text; }

    menus::SettingChoice* choice = nullptr;
};

TEST_F(SettingChoiceTest, EachPressStoresTheNextChoiceAndTheLastWrapsToTheFirst) {
    build();
    EXPECT_EQ(caption(), "MIDDLE");
    const char* shown[] = {"HIGH", "LOW", "MIDDLE"};
    const int stored[] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        choice->Next();
        EXPECT_EQ(caption(), shown[i]);
        EXPECT_EQ(engine.prefs().getInt(kKey, -1), stored[i]);
    }
}

TEST_F(SettingChoiceTest, AStoredValueOutOfRangeReadsAsTheDefaultAndStepsOnFromIt) {
    for (int bad : {-1, 3, 1000}) {
        SCOPED_TRACE(bad);
        engine.prefs().setInt(kKey, bad);
        build();
        EXPECT_EQ(choice->Current(), 1);
        EXPECT_EQ(caption(), "MIDDLE");
        choice->Next();
        EXPECT_EQ(engine.prefs().getInt(kKey, -1), 2);
    }
}

} // namespace
