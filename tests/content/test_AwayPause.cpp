// A level in play pauses as its pause button does when the app goes away (hidden, minimised,
// out of focus, under an ad) and stays on its pause panel when it comes back; the countdown
// stands meanwhile. Play that starts while away, or under the portrait card, pauses at once.

#include "ContentFixture.h"
#include "content/scenes/TurnPhoneCardBuilder.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "menus/AwayPause.h"

namespace contenttest {
namespace {

class AwayPauseTest : public ContentFixture {
  protected:
    // Level 1, intro seen, the away pause and the card installed as every host does.
    GameManager& intoLevel() {
        engine.prefs().setInt(Helper::PrefKeys::Level, 1);
        engine.prefs().setInt(indexedKey(Helper::PrefKeys::LevelPlayedFirstTime, 0), 1);
        enter(Helper::Scenes::Levels);
        menus::installAwayPause(engine);
        content::installTurnPhoneCard(engine);
        run(30);
        GameManager* gm = GameManager::Instance.get();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }
    void skipIntro(GameManager& gm) {
        click("SkipButton");
        ASSERT_GE(runUntil([&gm] { return gm.isGame; }, 600), 0);
    }
    void expectPaused(GameManager& gm) {
        EXPECT_FALSE(gm.isGame);
        EXPECT_EQ(engine.time().timeScale, 0.0f);
        ASSERT_TRUE(gm.pausePanel);
        EXPECT_TRUE(gm.pausePanel->activeSelf());
    }
};

TEST_F(AwayPauseTest, AwayInPlayPausesAndTheReturnKeepsThePausePanelAndTheClock) {
    GameManager& gm = intoLevel();
    skipIntro(gm);
    run(120);
    const int left = gm.time;
    engine.notifyAppPause(true);
    expectPaused(gm);
    run(300);
    engine.notifyAppPause(false);
    run(300);
    expectPaused(gm);
    EXPECT_EQ(gm.time, left) << "the countdown moved while away or after the return";

    // The player resumes; a second spell away pauses again.
    click("PauseResumeButton");
    run(5);
    EXPECT_TRUE(gm.isGame);
    engine.notifyAppPause(true);
    expectPaused(gm);
}

TEST_F(AwayPauseTest, PlayThatStartsWhileAwayOrUnderTheCardPausesAtOnce) {
    struct Case {
        const char* name;
        bool portrait;
    };
    for (const Case& c : {Case{"away", false}, Case{"portrait", true}}) {
        SCOPED_TRACE(c.name);
        GameManager& gm = intoLevel();
        if (c.portrait)
            engine.setScreenSize({1080.0f, 2340.0f});
        else
            engine.notifyAppPause(true);
        run(2);
        EXPECT_FALSE(gm.pausePanel->activeSelf()) << "the intro is not play";
        skipIntro(gm);
        run(2);
        expectPaused(gm);
        if (c.portrait)
            engine.setScreenSize({2340.0f, 1080.0f});
        else
            engine.notifyAppPause(false);
        run(60);
        expectPaused(gm);
    }
}

TEST_F(AwayPauseTest, AwayOutsideALevelChangesNothing) {
    enter(Helper::Scenes::MainMenu);
    menus::AwayPause& away = menus::installAwayPause(engine);
    EXPECT_EQ(&menus::installAwayPause(engine), &away) << "installed once";
    engine.notifyAppPause(true);
    run(10);
    EXPECT_TRUE(away.away());
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    engine.notifyAppPause(false);
    EXPECT_FALSE(away.away());
}

} // namespace
} // namespace contenttest
