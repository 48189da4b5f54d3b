/*
 * Exercises the main menu's buttons and its sound setting against a real engine, preference store
 * and music voice. SetUp only registers a builder; the menu, its panels and the audio service come
 * into being when a test calls enter, so preferences and the moreGames address have to be set
 * before that. Button handlers are mostly reached by name through call, as a button binding would
 * reach them, and the tests then read active objects, stored values, the music voice and the click
 * count.
 */
#include "MenuFixture.h"
#include "menus/MainMenu.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"

#include <vector>

namespace {

using menutest::MenuFixture;

constexpr const char* kRateUrl = "https://example.org/rate";

class MainMenuTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine.setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            // Answering true reports the address as opened, so the tests see the request and no
            // browser starts.
            return true;
        });
        addScene("0.Boot");
        addScene(Helper::Scenes::MainMenu, [this](eng::Scene& s) {
            // The controller comes before the audio service, whose music starts at its own
            // first step: the menu must not rely on going second.
            auto& m = make(s, "Menu").addComponent<MainMenu>();
            m.fromBlack = &make(s, "FromBlack", false);
            m.toBlack = &make(s, "ToBlack", false);
            m.exitPanel = &make(s, "ExitPanel", false);
            m.coinTxt = &make(s, "CoinTxt").addComponent<eng::Label>();
            m.soundEnableBtn = &make(s, "SoundOn");
            m.soundDisableBtn = &make(s, "SoundOff", false);
            m.rateUsUrl = kRateUrl;
            m.moreGamesUrl = moreGames;
            m.buttonClickSound = click;
            makeAudioService(s);
        });
        addScene(Helper::Scenes::LevelSelection);
    }

    MainMenu& menu() { return *obj("Menu").getComponent<MainMenu>(); }
    // The fallback of -1 lies outside the two values the menu stores (0 for music on, 1 for off),
    // so a missing key can't pass for either.
    int storedSound() { return engine.prefs().getInt(Helper::PrefKeys::Sound, -1); }

    std::vector<std::string> opened;
    // Copied into the menu when the scene is built, so a test that changes it must do so before
    // enter.
    std::string moreGames = "https://example.org/more";
};

TEST_F(MainMenuTest, FreshInstallShowsNoCoinsAndPlaysTheMusic) {
    enter(Helper::Scenes::MainMenu);
    frames(2);
    EXPECT_EQ(menu().coinTxt->text, "0");
    EXPECT_TRUE(active("FromBlack"));
    EXPECT_TRUE(bgm().isPlaying());
    EXPECT_TRUE(active("SoundOn"));
    EXPECT_FALSE(active("SoundOff"));
    // Showing the menu must not write the setting: the key appears only once the player switches
    // the sound.
    EXPECT_FALSE(engine.prefs().hasKey(Helper::PrefKeys::Sound));
}

TEST_F(MainMenuTest, CoinsShowTheStoredCash) {
    engine.prefs().setInt(Helper::PrefKeys::Cash, 1240);
    enter(Helper::Scenes::MainMenu);
    EXPECT_EQ(menu().coinTxt->text, "1240");
}

TEST_F(MainMenuTest, MusicOffAndOnAgainResumesWhereItPaused) {
    enter(Helper::Scenes::MainMenu);
    frames(10);
    // Goes through the lookup by name, which must find the handler; the second switch below calls
    // the method directly.
    ASSERT_TRUE(menu().call("Sound"));
    EXPECT_EQ(bgm().state(), eng::VoiceState::Paused);
    EXPECT_EQ(storedSound(), 1);
    EXPECT_FALSE(active("SoundOn"));
    EXPECT_TRUE(active("SoundOff"));
    // The position is kept to prove two things: it stands still for ten frames while paused, and
    // playback goes on from it rather than from zero.
    const float pausedAt = bgm().time();
    EXPECT_GT(pausedAt, 0.5f);
    frames(10);
    EXPECT_FLOAT_EQ(bgm().time(), pausedAt);

    menu().Sound();
    EXPECT_TRUE(bgm().isPlaying());
    EXPECT_NEAR(bgm().time(), pausedAt, 1e-3);
    EXPECT_EQ(storedSound(), 0);
    EXPECT_TRUE(active("SoundOn"));
    EXPECT_FALSE(active("SoundOff"));
    // One click for each switch, including the one that turned the music off.
    EXPECT_EQ(clicks(), 2);
}

// Leaving the app with the music off and coming back: the menu stops the music at its start,
// and switching it on starts it from the beginning.
TEST_F(MainMenuTest, FreshStartWithMusicOffStopsItAndOnStartsFromTheBeginning) {
    engine.prefs().setInt(Helper::PrefKeys::Sound, 1);
    enter(Helper::Scenes::MainMenu);
    frames(5);
    // Stopped, not Paused as after a switch during play: that difference is why the next switch
    // starts at 0.0 instead of resuming.
    EXPECT_EQ(bgm().state(), eng::VoiceState::Stopped);
    EXPECT_FALSE(active("SoundOn"));
    EXPECT_TRUE(active("SoundOff"));

    menu().Sound();
    EXPECT_TRUE(bgm().isPlaying());
    EXPECT_FLOAT_EQ(bgm().time(), 0.0f);
    EXPECT_EQ(storedSound(), 0);
}

TEST_F(MainMenuTest, OtherStoredValuesLeaveTheMusicAlone) {
    // 7 is neither 0 nor 1, so the switch matches no case: music, button and stored value stay as
    // they are, yet the click still sounds.
    engine.prefs().setInt(Helper::PrefKeys::Sound, 7);
    enter(Helper::Scenes::MainMenu);
    frames(2);
    EXPECT_TRUE(bgm().isPlaying());
    menu().Sound();
    EXPECT_TRUE(bgm().isPlaying());
    EXPECT_EQ(storedSound(), 7);
    EXPECT_TRUE(active("SoundOn"));
    EXPECT_EQ(clicks(), 1);
}

TEST_F(MainMenuTest, BackKeyTwiceOpensTheExitPanelOnce) {
    enter(Helper::Scenes::MainMenu);
    tap(eng::Key::Escape);
    EXPECT_TRUE(active("ExitPanel"));
    EXPECT_EQ(clicks(), 1);
    tap(eng::Key::Escape);
    EXPECT_TRUE(active("ExitPanel"));
    // The count stays at 1 because a second Escape, with the panel already open, is ignored
    // entirely; it neither closes the panel nor clicks.
    EXPECT_EQ(clicks(), 1);
}

TEST_F(MainMenuTest, ExitPanelButtons) {
    struct Case {
        int btn;
        bool panelAfter;
        bool quit;
    };
    // Button 2 closes the panel, 1 asks the engine to quit and leaves the panel up, and 9 stands
    // for an unknown button, which changes nothing. Each of the three clicks once.
    for (const Case& c : {Case{2, false, false}, Case{1, true, true}, Case{9, true, false}}) {
        enter(Helper::Scenes::MainMenu);
        tap(eng::Key::Escape);
        // Read after the Escape tap, which clicks too, so the +1 below belongs to Exit alone.
        const int before = clicks();
        const bool quitBefore = engine.quitRequested(); // a quit request is never taken back
        ASSERT_TRUE(menu().call("Exit", c.btn));
        EXPECT_EQ(active("ExitPanel"), c.panelAfter) << c.btn;
        EXPECT_EQ(engine.quitRequested(), quitBefore || c.quit) << c.btn;
        EXPECT_EQ(clicks(), before + 1) << c.btn;
    }
}

TEST_F(MainMenuTest, RateAndMoreGamesOpenThroughTheSafeOpenerWithoutAClick) {
    // This scheme is one the opener refuses, so only the rate address reaches the list and the
    // refusal is logged once.
    moreGames = "javascript:alert(1)";
    enter(Helper::Scenes::MainMenu);
    eng::LogCapture log;
    ASSERT_TRUE(menu().call("RateUs"));
    ASSERT_TRUE(menu().call("MoreGames"));
    EXPECT_EQ(opened, std::vector<std::string>{kRateUrl});
    EXPECT_EQ(log.count("Refused to open"), 1);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(MainMenuTest, PlayGoesToTheLevelSelectionBehindTheFade) {
    enter(Helper::Scenes::MainMenu);
    ASSERT_TRUE(menu().call("Play"));
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(active("ToBlack"));
    // Twenty frames give the load ample time, so a zero build count shows that it is held back by
    // the gate and not merely slow.
    frames(20);
    EXPECT_EQ(engine.scenes().activeName(), Helper::Scenes::MainMenu);
    EXPECT_EQ(builds[Helper::Scenes::LevelSelection], 0);

    ASSERT_TRUE(menu().call("ActivateScene"));
    frames(1);
    EXPECT_EQ(engine.scenes().activeName(), Helper::Scenes::LevelSelection);
    EXPECT_TRUE(bgm().isPlaying()); // the music carries over
}

} // namespace
