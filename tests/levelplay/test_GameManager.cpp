#include "LevelFixture.h"
#include "levelplay/LoadingSlot.h"
#include "platform/audio/AudioListener.h"

#include <limits>

namespace leveltest {
namespace {

class GameManagerTest : public LevelFixture {
  protected:
    /// Labels the countdown shows from the start of play, each with the seconds of play at
    /// which it first showed, until the level fails or `seconds` have passed.
    struct Shown {
        std::string text;
        float at;
    };
    // Starts play itself, so the level must be loaded first. The label is read after each frame
    // and stamped with that frame's end: a text seen after the first frame gets kFrame, not 0. The
    // "00:00" from scene start is therefore recorded only if it is still there after that frame.
    std::vector<Shown> countdown(float seconds) {
        std::vector<Shown> shown;
        gm().StartGame();
        for (float t = 0.0f; t <= seconds && !active("LevelFailedPanel"); t += kFrame) {
            engine.frame(kFrame);
            const std::string& text = gm().timeTxt->text;
            if (shown.empty() || shown.back().text != text) shown.push_back({text, t + kFrame});
        }
        return shown;
    }
};

TEST_F(GameManagerTest, SceneStartShowsCoinsAndAnEmptyClock) {
    // Stored before the load because the coin label is filled at scene start.
    engine.prefs().setInt(Helper::PrefKeys::Cash, 340);
    loadLevel();
    EXPECT_TRUE(active("FromBlack"));
    EXPECT_EQ(gm().coinTxt->text, "340");
    EXPECT_EQ(gm().timeTxt->text, "00:00");
    EXPECT_FALSE(gm().isGame);
    EXPECT_FALSE(active("GamePlayPanel"));
    run(3.0f); // no countdown before play
    EXPECT_EQ(gm().time, 0);
    EXPECT_FALSE(active("LevelFailedPanel"));
}

TEST_F(GameManagerTest, SixtySecondsCountDownAndFailShowingZero) {
    loadLevel();
    auto shown = countdown(70.0f);
    // The failing tick comes 59 s in, where 00:01 would show: the failed panel's clock reads
    // 00:00 instead.
    ASSERT_EQ(shown.size(), 60u);
    EXPECT_EQ(shown.front().text, "01:00");
    EXPECT_EQ(shown[1].text, "00:59");
    EXPECT_EQ(shown[shown.size() - 2].text, "00:02");
    EXPECT_EQ(shown.back().text, "00:00");
    EXPECT_EQ(gm().mint * 60 + gm().sec, 0);
    EXPECT_NEAR(shown.back().at - shown.front().at, 59.0f, 0.15f);
    EXPECT_TRUE(active("LevelFailedPanel"));
    EXPECT_TRUE(active("GamePlayPanel"));
    EXPECT_FALSE(gm().isGame);
    EXPECT_TRUE(gm().gameStarted);
}

TEST_F(GameManagerTest, ZeroSecondsFailOnTheFirstTick) {
    // The limit has to be changed before the level is loaded, since the countdown starts from the
    // loaded value.
    limits[0] = 0;
    loadLevel();
    auto shown = countdown(5.0f);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "00:00");
    EXPECT_TRUE(active("LevelFailedPanel"));
}

TEST_F(GameManagerTest, MinutesTakeAsManyDigitsAsTheyNeed) {
    // 6000 / 60 gives 100 full minutes, a three-digit field. Running 1.5 seconds leaves room for
    // one tick after the first label, hence two entries.
    limits[0] = 6000;
    loadLevel();
    auto shown = countdown(1.5f);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "100:00");
    EXPECT_EQ(shown[1].text, "99:59");
}

TEST_F(GameManagerTest, PauseFreezesTheClockAndResumeGoesOnFromThere) {
    loadLevel();
    gm().StartGame();
    run(10.0f);
    // Read from the clock instead of assumed to be 50, because the exact value after ten seconds
    // depends on how ticks line up with frames.
    const int left = gm().time;
    gm().GamePlayPanel(1);
    EXPECT_TRUE(active("PausePanel"));
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_EQ(eng::AudioListener::volume(engine), 0.0f);
    EXPECT_FALSE(gm().isGame);
    // These frames pass at time scale 0, so the countdown must not move however many there are.
    run(20.0f);
    EXPECT_EQ(gm().time, left);

    gm().PausePanel(2);
    frames(1);
    EXPECT_EQ(animState("PausePanel"), "hidden");
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_EQ(eng::AudioListener::volume(engine), 1.0f);
    EXPECT_TRUE(gm().isGame);
    run(5.0f);
    EXPECT_EQ(gm().time, left - 5);
    EXPECT_EQ(clicks(), 2);
}

TEST_F(GameManagerTest, CompletingLevelNUnlocksTheNextOne) {
    for (int level : {1, 2}) {
        engine.prefs().setInt(Helper::PrefKeys::Cash, 100);
        loadLevel(level);
        engine.prefs().setInt(Helper::PrefKeys::Cash, 120); // a kill's coins during the run
        gm().StartGame();
        gm().LevelComplete();
        // Completing level 1 writes index 1, which is level 2 counted from zero; index 2 must stay
        // unset, or a level would be skipped over.
        EXPECT_EQ(engine.prefs().getInt(indexedKey(Helper::PrefKeys::Level, level), 0), 1);
        EXPECT_FALSE(engine.prefs().hasKey(indexedKey(Helper::PrefKeys::Level, level + 1)));
        EXPECT_TRUE(active("LevelCompletePanel"));
        // The store held 120 before the level ended, yet the label keeps the 100 it was given at
        // load.
        EXPECT_EQ(gm().coinTxt->text, "100");
        const int left = gm().time;
        run(3.0f);
        EXPECT_EQ(gm().time, left) << "the countdown stops";
    }
}

TEST_F(GameManagerTest, AStoredLevelOutsideTheCatalogueWritesTheKeysOfTheLevelPlayed) {
    for (int stored : {99, 0, -3, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(stored);
        engine.prefs().deleteAll();
        loadLevel(stored);
        gm().StartGame();
        gm().LevelComplete();
        // The first level stands in for it, and its keys are the ones written.
        std::vector<std::string> keys;
        for (const auto& [key, value] : engine.prefs().entries())
            if (key != Helper::PrefKeys::Level) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"level1", "levelPlayed0"}));
    }
}

TEST_F(GameManagerTest, OneEndOfLevelInterstitialPerRunHoweverItEnds) {
    loadLevel();
    gm().StartGame();
    gm().LevelFailed();
    gm().LevelComplete(); // a late kill after the failure
    gm().LevelFailed();
    // Three endings lead to a single request, while the panels are not held back in the same way:
    // both end up showing.
    EXPECT_EQ(adsAsked(), std::vector<std::string>{"pallo"});
    EXPECT_TRUE(active("LevelCompletePanel"));
    EXPECT_TRUE(active("LevelFailedPanel"));
}

TEST_F(GameManagerTest, LeavingButtonsAskPrimaryFirstAndGoThroughTheLoadingScreen) {
    struct Case {
        void (GameManager::*panel)(int);
        int btn;
        const char* next;
    };
    // Codes are per panel: 3 leads to Levels from the pause panel but to LevelSelection after a
    // completed level. Code 2 on the pause panel resumes play, so it has no row here.
    const Case cases[] = {
        {&GameManager::PausePanel, 1, Helper::Scenes::MainMenu},
        {&GameManager::PausePanel, 3, Helper::Scenes::Levels},
        {&GameManager::LevelCompletePanel, 1, Helper::Scenes::MainMenu},
        {&GameManager::LevelCompletePanel, 2, Helper::Scenes::Levels},
        {&GameManager::LevelCompletePanel, 3, Helper::Scenes::LevelSelection},
        {&GameManager::LevelFailedPanel, 1, Helper::Scenes::MainMenu},
        {&GameManager::LevelFailedPanel, 2, Helper::Scenes::Levels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.next) + " " + std::to_string(c.btn));
        // The slot is static and outlives a level, so a target left by the previous case could
        // otherwise satisfy the check below.
        LoadingSlot::Scene.clear();
        loadLevel();
        gm().StartGame();
        gm().LevelFailed();
        // Leaves just the button press for clicks() to count.
        audio->clearStarts();
        (gm().*c.panel)(c.btn);
        // The first entry comes from LevelFailed() above, the second from the leaving button.
        EXPECT_EQ(adsAsked(), (std::vector<std::string>{"pallo", "google"}));
        EXPECT_EQ(LoadingSlot::Scene, c.next);
        EXPECT_TRUE(active("ToBlack"));
        EXPECT_EQ(clicks(), 1);
        run(2.0f); // the fade plays; the loaded screen waits at its gate
        EXPECT_EQ(engine.scenes().activeName(), Helper::Scenes::Levels);
        gm().ActivateScene();
        frames(1);
        EXPECT_EQ(engine.scenes().activeName(), Helper::Scenes::Loading);
    }
}

TEST_F(GameManagerTest, UnlistedButtonCodesOnlyClickExceptOnThePlayPanel) {
    loadLevel();
    gm().StartGame();
    gm().GamePlayPanel(2);
    // The play panel ignores an unlisted code without a sound; the three panels below click first
    // and then do nothing more.
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(gm().isGame);
    gm().PausePanel(0);
    gm().LevelCompletePanel(4);
    gm().LevelFailedPanel(3);
    EXPECT_EQ(clicks(), 3);
    EXPECT_TRUE(adsAsked().empty());
    EXPECT_FALSE(active("ToBlack"));
    EXPECT_FALSE(gm().operation);
}

TEST_F(GameManagerTest, LeavingAPausedLevelRestoresClockAndSoundForTheNextScreens) {
    for (int btn : {1, 3}) {
        loadLevel();
        gm().StartGame();
        gm().GamePlayPanel(1);
        gm().PausePanel(btn);
        // Pausing had set both to 0. They outlast the scene, so leaving without this reset would
        // carry a frozen clock and silence into the next screens.
        EXPECT_EQ(engine.time().timeScale, 1.0f);
        EXPECT_EQ(eng::AudioListener::volume(engine), 1.0f);
        gm().ActivateScene();
        frames(1);
        EXPECT_EQ(engine.scenes().activeName(), Helper::Scenes::Loading);
        EXPECT_EQ(engine.time().timeScale, 1.0f);
    }
}

TEST_F(GameManagerTest, EndsWithoutAdFacadeOrScopeSkipThoseCalls) {
    loadLevel();
    engine.destroy(obj("Ads"));
    frames(1);
    // Both flags are set by hand so that the end of the level has a zoom to undo.
    gm().isZooming = true;
    weapon().zoomed = true;
    gm().StartGame();
    gm().LevelComplete();
    EXPECT_FALSE(weapon().zoomed) << "the end step unscopes";
    // The flag is set even though there was no facade to ask.
    EXPECT_TRUE(gm().isAdShow);
    gm().LevelCompletePanel(2);
    EXPECT_EQ(LoadingSlot::Scene, Helper::Scenes::Levels);
}

} // namespace
} // namespace leveltest
