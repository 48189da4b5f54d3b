/*
 * Runs the level selection screen with four buttons and checks which ones unlock, what picking a
 * level stores, and how the screen is left. Unlocking is decided as the screen loads, from one
 * preference key per button, so keys are written before entering. A pick stores the level and
 * opens the description panel; continuing from there or going back starts a load that
 * ActivateScene completes. The click sounds need the audio service, which is built with the main
 * menu and stays on.
 */
#include "MenuFixture.h"
#include "menus/LevelButtonData.h"
#include "menus/LevelSelection.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <map>
#include <vector>

namespace {

using menutest::MenuFixture;

constexpr int kButtons = 4;

class LevelSelectionTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        addScene(Helper::Scenes::MainMenu, [this](eng::Scene& s) { makeAudioService(s); });
        addScene(Helper::Scenes::LevelSelection, [this](eng::Scene& s) {
            auto& sel = make(s, "LevelSelection").addComponent<LevelSelection>();
            sel.fromBlack = &make(s, "FromBlack", false);
            sel.toBlack = &make(s, "ToBlack", false);
            sel.descriptionPanel = &make(s, "DescriptionPanel", false);
            sel.descriptionTxt = &make(s, "DescriptionTxt").addComponent<eng::Label>();
            sel.buttonClickSound = click;
            for (int i = 0; i < kButtons; ++i) {
                const std::string n = std::to_string(i + 1);
                eng::GameObject& o = make(s, "Level" + n);
                auto& data = o.addComponent<LevelButtonData>();
                data.button = &o.addComponent<eng::Button>();
                // With its lock picture showing as well, a button counts as unlocked only if the
                // screen changed both.
                data.button->interactable = false; // locked as the scene has it
                data.lockImg = &make(s, "Lock" + n);
                data.description = "Level " + n + " briefing";
                sel.levelButtonData.push_back(&data);
            }
        });
        addScene(Helper::Scenes::GunSelection);
        enter(Helper::Scenes::MainMenu); // the audio service comes from the menu
    }

    LevelSelection& screen() { return *obj("LevelSelection").getComponent<LevelSelection>(); }
    /// Which buttons are unlocked: interactable with the lock picture hidden, "1" per button.
    std::string unlocked() {
        std::string out;
        for (int i = 0; i < kButtons; ++i) {
            const std::string n = std::to_string(i + 1);
            const bool open = obj("Level" + n).getComponent<eng::Button>()->interactable;
            // Button and lock picture must agree; a mismatch is reported here, since the returned
            // string reflects the button alone.
            EXPECT_EQ(open, !active("Lock" + n)) << "button " << n;
            out += open ? '1' : '0';
        }
        return out;
    }
    // -1 stands for a number that was never stored.
    int storedLevel() { return engine.prefs().getInt(Helper::PrefKeys::Level, -1); }
};

TEST_F(LevelSelectionTest, UnlocksTheButtonsWhoseKeysReadOne) {
    struct Case {
        const char* what;
        std::map<std::string, int> keys;
        const char* unlocked;
    };
    // Button n reads the key level(n-1), and only the value 1 opens it: level1 = 1 opens the
    // second button, while level2 = 2 leaves the third locked. The last button reads level3, so
    // level4 and level9 have no effect. A level0 already stored as 0 is respected, which gives
    // "0100".
    const std::vector<Case> cases = {
        {"fresh install", {}, "1000"},
        {"after level 1", {{"level1", 1}}, "1100"},
        {"a key with another value", {{"level1", 1}, {"level2", 2}}, "1100"},
        {"a key past the last button", {{"level4", 1}, {"level9", 1}}, "1000"},
        {"level0 written as locked", {{"level0", 0}, {"level1", 1}}, "0100"},
    };
    for (const Case& c : cases) {
        engine.prefs().deleteAll();
        for (const auto& [key, value] : c.keys)
            engine.prefs().setInt(key, value);
        enter(Helper::Scenes::LevelSelection);
        EXPECT_EQ(unlocked(), c.unlocked) << c.what;
        // The screen makes sure level0 exists, which is why the first button is open on a fresh
        // install.
        EXPECT_TRUE(engine.prefs().hasKey("level0")) << c.what;
        EXPECT_TRUE(active("FromBlack")) << c.what;
    }
    engine.prefs().deleteAll();
    enter(Helper::Scenes::LevelSelection);
    EXPECT_EQ(engine.prefs().getInt("level0", 0), 1);
}

TEST_F(LevelSelectionTest, PickingLevelThreeStoresItEvenWhenThePlayerBacksOut) {
    enter(Helper::Scenes::LevelSelection);
    ASSERT_TRUE(screen().call("LevelSelect", 3));
    EXPECT_EQ(storedLevel(), 3);
    EXPECT_EQ(screen().descriptionTxt->text, "Level 3 briefing");
    EXPECT_TRUE(active("DescriptionPanel"));

    ASSERT_TRUE(screen().call("DescriptionPanelBack"));
    EXPECT_FALSE(active("DescriptionPanel"));
    // Going back hides the panel but keeps the choice.
    EXPECT_EQ(storedLevel(), 3);
    // One click for the pick and one for going back.
    EXPECT_EQ(clicks(), 2);

    screen().LevelSelect(2);
    EXPECT_EQ(storedLevel(), 2);
    EXPECT_EQ(screen().descriptionTxt->text, "Level 2 briefing");
}

TEST_F(LevelSelectionTest, ANumberWithoutAButtonIsIgnoredWithOneLine) {
    enter(Helper::Scenes::LevelSelection);
    // A valid pick first leaves a known number and text, so a bad pick that changed either would
    // be noticed.
    screen().LevelSelect(2);
    screen().DescriptionPanelBack();
    const int before = clicks();
    // 0 and 5 lie just outside the four buttons, and -3 is well below them.
    for (int level : {0, kButtons + 1, -3}) {
        // Created anew for each number, so the count covers that one call.
        eng::LogCapture log;
        // True means only that the method was found by name, not that the level was accepted.
        ASSERT_TRUE(screen().call("LevelSelect", level));
        EXPECT_EQ(log.lines().size(), 1u) << level;
        EXPECT_EQ(storedLevel(), 2) << level;
        EXPECT_FALSE(active("DescriptionPanel")) << level;
        EXPECT_EQ(screen().descriptionTxt->text, "Level 2 briefing") << level;
    }
    EXPECT_EQ(clicks(), before);
}

TEST_F(LevelSelectionTest, ContinueAndBackLoadBehindTheFade) {
    struct Case {
        const char* operation;
        const char* target;
    };
    for (const Case& c : {Case{"DescriptionPanelContinue", Helper::Scenes::GunSelection},
                          Case{"LevelSelectionBack", Helper::Scenes::MainMenu}}) {
        enter(Helper::Scenes::LevelSelection);
        const int before = clicks();
        // Counts are compared with a baseline because SetUp has already built the main menu: it
        // goes from 1 to 2, GunSelection from 0 to 1.
        const int built = builds[c.target];
        ASSERT_TRUE(screen().call(c.operation));
        EXPECT_EQ(clicks(), before + 1) << c.operation;
        EXPECT_TRUE(active("ToBlack")) << c.operation;
        // A full second of frames passes without a scene change, which shows that the load waits
        // for ActivateScene and not for time.
        frames(10);
        EXPECT_EQ(engine.scenes().activeName(), Helper::Scenes::LevelSelection) << c.operation;
        ASSERT_TRUE(screen().call("ActivateScene"));
        frames(1);
        EXPECT_EQ(engine.scenes().activeName(), c.target) << c.operation;
        EXPECT_EQ(builds[c.target], built + 1) << c.operation;
    }
}

} // namespace
