// The main menu's settings pop-up: it opens over the menu and shuts again, its slider stands
// for the stored "Sensitivity" and its switch for "InvertY", and the back key's exit question
// still works on top of it.

#include "ContentFixture.h"
#include "levelplay/Helper.h"
#include "menus/EffectsVolume.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Slider.h"
#include "weapon/FPSController.h"

namespace contenttest {
namespace {

// Works the settings pop-up through clicks, slider moves and key presses, and reads the outcome
// from the stored preferences and from which panels are active. openSettings() enters the menu
// scene and opens the panel, while controlOver() asks the UI system which control would take a
// press, which shows what covers what. A test that needs a stored value writes it before the panel
// opens, because it checks what the panel shows on opening.
constexpr const char* kSensitivity = FPSController::kSensitivityKey;

class MenuSettings : public ContentFixture {
  protected:
    void openSettings() {
        enter("1.MainMenu");
        run(5);
        click("SettingsButton");
        run(1);
    }
    eng::Slider* slider() const {
        eng::GameObject* o = object("SensitivitySlider");
        return o ? o->getComponent<eng::Slider>() : nullptr;
    }
    // The control a press at the middle of the named widget works, or nullptr.
    eng::Control* controlOver(const std::string& name) const {
        const auto* widget = object(name)->getComponent<eng::Widget>();
        return eng::UiSystem::find(engine)->controlAt(widget->screenRect().center());
    }
    // Down for one frame and up for the next, so a second call in the same test is a new press and
    // not one long hold.
    void pressEscape() {
        eng::Input::find(engine)->desktop().key(eng::Key::Escape, true);
        run(1);
        eng::Input::find(engine)->desktop().key(eng::Key::Escape, false);
        run(1);
    }
};

TEST_F(MenuSettings, OpensOverTheMenuAndCloses) {
    enter("1.MainMenu");
    run(5);
    ASSERT_FALSE(object("SettingsPanel")->activeSelf());
    click("SettingsButton");
    ASSERT_TRUE(object("SettingsPanel")->activeSelf());
    run(1);
    EXPECT_EQ(controlOver("PlayButton"), nullptr) << "the menu under the pop-up takes no press";
    EXPECT_EQ(controlOver("InvertYButton"), object("InvertYButton")->getComponent<eng::Button>());
    EXPECT_EQ(controlOver("SensitivitySlider"), slider());
    click("SettingsCloseButton");
    EXPECT_FALSE(object("SettingsPanel")->activeSelf());
}

TEST_F(MenuSettings, TheSliderOpensAtHalfTheStoredSensitivityAndStoresTwiceItsValue) {
    struct Case {
        bool stored;
        float sensitivity;
        float opensAt;
    };
    // With nothing stored the slider opens at 0.5, which matches a sensitivity of 1; a stored 1.5
    // opens it at 0.75.
    for (const Case c :
         {Case{false, 0.0f, 0.5f}, Case{true, 1.5f, 0.75f}, Case{true, 0.4f, 0.2f}}) {
        SCOPED_TRACE(c.sensitivity);
        // Clears what the round before stored; the 0 from its last slider move would otherwise
        // still be there.
        engine.prefs().deleteAll();
        if (c.stored) engine.prefs().setFloat(kSensitivity, c.sensitivity);
        openSettings();
        ASSERT_NE(slider(), nullptr);
        EXPECT_FLOAT_EQ(slider()->value(), c.opensAt);
        for (float v : {0.3f, 1.0f, 0.0f}) {
            ASSERT_TRUE(eng::UiSystem::find(engine)->setSlider("SensitivitySlider", v).ok);
            run(1);
            // A slider at 0.3 must store 0.6, and one at 1 must store 2. The fallback of -1 is
            // none of the expected results, so a missing key cannot pass for a stored 0.
            EXPECT_FLOAT_EQ(engine.prefs().getFloat(kSensitivity, -1.0f), 2.0f * v);
        }
    }
}

TEST_F(MenuSettings, NothingIsStoredWhileTheSettingsStayShut) {
    enter("1.MainMenu");
    run(120);
    EXPECT_FALSE(engine.prefs().hasKey(kSensitivity));
    EXPECT_FALSE(engine.prefs().hasKey(Helper::SettingKeys::InvertY));
}

TEST_F(MenuSettings, TheSwitchFlipsTheStoredInvertYAndShowsIt) {
    engine.prefs().setInt(Helper::SettingKeys::InvertY, 1);
    openSettings();
    eng::GameObject* on = object("OnMark");
    ASSERT_NE(on, nullptr);
    EXPECT_TRUE(on->activeSelf()) << "opens showing the stored state";
    // The store starts at 1, so the first click must give 0; three clicks cover both directions.
    for (int expected : {0, 1, 0}) {
        click("InvertYButton");
        EXPECT_EQ(engine.prefs().getInt(Helper::SettingKeys::InvertY, -1), expected);
        EXPECT_EQ(on->activeSelf(), expected == 1);
    }
}

TEST_F(MenuSettings, TheZoomScaledLookIsOnUntilItsSwitchTurnsItOff) {
    openSettings();
    eng::GameObject* on = object("ZoomLookButton")->child("OnMark");
    ASSERT_NE(on, nullptr);
    EXPECT_TRUE(on->activeSelf()) << "on with nothing stored";
    for (int expected : {0, 1}) {
        click("ZoomLookButton");
        EXPECT_EQ(engine.prefs().getInt(Helper::SettingKeys::ZoomScaledLook, -1), expected);
        EXPECT_EQ(on->activeSelf(), expected == 1);
    }
}

TEST_F(MenuSettings, ThePhoneSwitchesStoreUnderTheirOwnKeysFromTheirDefaults) {
    openSettings();
    struct Case {
        const char* button;
        const char* key;
        bool defaultOn;
    };
    for (const Case& c : {Case{"VibrationButton", Helper::SettingKeys::Vibration, true},
                          Case{"LeftHandedButton", Helper::SettingKeys::LeftHanded, false}}) {
        SCOPED_TRACE(c.button);
        eng::GameObject* on = object(c.button)->child("OnMark");
        ASSERT_NE(on, nullptr);
        EXPECT_EQ(on->activeSelf(), c.defaultOn) << "as nothing stored says";
        click(c.button);
        EXPECT_EQ(engine.prefs().getInt(c.key, -1), c.defaultOn ? 0 : 1);
        EXPECT_EQ(on->activeSelf(), !c.defaultOn);
    }
}

TEST_F(MenuSettings, TheEffectsVolumeIsStoredAndReachesTheEffectsBus) {
    menus::installEffectsVolume(engine);
    openSettings();
    eng::AudioSystem& audio = eng::AudioSystem::of(engine);
    EXPECT_FLOAT_EQ(audio.busVolume(eng::AudioBus::Effects), 1.0f) << "full with nothing stored";
    ASSERT_TRUE(eng::UiSystem::find(engine)->setSlider("EffectsVolumeSlider", 0.25f).ok);
    run(2);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat(Helper::SettingKeys::EffectsVolume, -1.0f), 0.25f);
    EXPECT_FLOAT_EQ(audio.busVolume(eng::AudioBus::Effects), 0.25f);
    EXPECT_FLOAT_EQ(audio.busVolume(eng::AudioBus::Music), 1.0f);
    // A stored value out of range (an edited file) plays clamped.
    engine.prefs().setFloat(Helper::SettingKeys::EffectsVolume, 9.0f);
    run(1);
    EXPECT_FLOAT_EQ(audio.busVolume(eng::AudioBus::Effects), 1.0f);
}

TEST_F(MenuSettings, TheBackKeyAsksToLeaveOverTheSettingsAndStayingReturnsToThem) {
    openSettings();
    pressEscape();
    ASSERT_TRUE(object("ExitPanel")->activeSelf());
    EXPECT_TRUE(object("SettingsPanel")->activeSelf());
    EXPECT_EQ(controlOver("ExitCancelButton"),
              object("ExitCancelButton")->getComponent<eng::Button>())
        << "the question sits on top";
    click("ExitCancelButton");
    EXPECT_FALSE(object("ExitPanel")->activeSelf());
    // Cancelling shuts only the question; the pop-up beneath it must still be open.
    EXPECT_TRUE(object("SettingsPanel")->activeSelf());
    click("SettingsCloseButton");
    pressEscape();
    EXPECT_TRUE(object("ExitPanel")->activeSelf()) << "and the back key works as before";
}

} // namespace
} // namespace contenttest
