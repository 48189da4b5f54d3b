// A portrait window shows the "turn your phone" card over every screen, taking every touch; a
// level in play waits on its pause panel behind it, and turning back shows the game again.

#include "ContentFixture.h"
#include "content/scenes/TurnPhoneCardBuilder.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"

namespace contenttest {
namespace {

class TurnPhoneCardTest : public ContentFixture {
  protected:
    void turn(eng::Vec2 size) {
        engine.setScreenSize(size);
        run(2);
    }
    menus::TurnPhoneCard& card() { return content::installTurnPhoneCard(engine); }
    // The card's backdrop takes a touch anywhere on the screen.
    bool cardTakesTouches() {
        eng::Widget* hit = eng::UiSystem::find(engine)->hitTest(engine.screenSize() * 0.5f);
        for (const eng::GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
            if (o == card().card.get()) return true;
        return false;
    }
};

TEST_F(TurnPhoneCardTest, ShowsOnlyInPortraitAcrossScreens) {
    enter(Helper::Scenes::MainMenu);
    menus::TurnPhoneCard& first = card();
    EXPECT_EQ(&card(), &first) << "installed once";
    struct Case {
        eng::Vec2 size;
        bool shown;
    };
    for (const Case& c : {Case{{1920, 1080}, false}, Case{{1080, 1920}, true},
                          Case{{600, 601}, true}, Case{{1440, 1080}, false}}) {
        SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
        turn(c.size);
        EXPECT_EQ(card().showing(), c.shown);
        EXPECT_EQ(cardTakesTouches(), c.shown);
    }
    turn({1080, 1920});
    engine.scenes().load(Helper::Scenes::LevelSelection); // it outlives the scene it was made in
    run(30);
    EXPECT_TRUE(card().showing());
    EXPECT_TRUE(cardTakesTouches());
}

TEST_F(TurnPhoneCardTest, ALevelInPlayWaitsOnItsPausePanel) {
    engine.prefs().setInt(Helper::PrefKeys::Level, 1);
    engine.prefs().setInt(indexedKey(Helper::PrefKeys::LevelPlayedFirstTime, 0), 1);
    enter(Helper::Scenes::Levels);
    card();
    run(30);
    ASSERT_TRUE(eng::UiSystem::find(engine)->click("SkipButton"));
    GameManager* gm = GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_GE(runUntil([gm] { return gm->isGame; }, 600), 0);

    turn({1080, 2340});
    EXPECT_FALSE(gm->isGame);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    ASSERT_TRUE(gm->pausePanel);
    EXPECT_TRUE(gm->pausePanel->activeSelf());

    turn({2340, 1080});
    EXPECT_FALSE(card().showing());
    EXPECT_FALSE(gm->isGame) << "play goes on only from the pause panel";
    EXPECT_TRUE(gm->pausePanel->activeSelf());
}

} // namespace
} // namespace contenttest
