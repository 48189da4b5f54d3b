/*
 * Runs Game_Manager in a small scene whose builder wires up panels, a score counter, an audio
 * source and, if wanted, a recording ad facade. Tests enter that scene, trigger operations mostly
 * by their bound names, and check panels, score, time scale and scene changes. Operations that
 * change scene are checked in two stages: their immediate effects first, then the result after a
 * frame. The manager and the counter are reached through their static instances, which a reload
 * replaces.
 */
#include "MenuFixture.h"
#include "levelplay/AdFacade.h"
#include "levelplay/Score_Count.h"
#include "menus/Game_Manager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using menutest::MenuFixture;

constexpr const char* kLegacyLevel = "0.LegacyLevel";

class RecordingAds : public AdFacade {
    ENG_COMPONENT(RecordingAds, AdFacade)
  public:
    void Interstitial_Google_First() override { asked.push_back("google"); }
    void Interstitial_Pallo_First() override { asked.push_back("pallo"); }
    // Takes the static slot through which ads are requested, so the manager reaches this recorder
    // without being wired to it.
    void onCreate() override { instance = this; }
    std::vector<std::string> asked;
};

class GameManagerTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        shot = eng::AudioClip::generate("shot", 8000, 0.05f, [](double) { return 0.2f; });
        // Runs again on every load and reads withAds at that moment, so a test can change the flag
        // between two entries. The objects map then points at the newest build.
        addScene(kLegacyLevel, [this](eng::Scene& s) {
            if (withAds) make(s, "Ads").addComponent<RecordingAds>();
            eng::GameObject& o = make(s, "Manager");
            o.addComponent<eng::AudioSource>().setPlayOnAwake(false);
            auto& m = o.addComponent<Game_Manager>();
            // Panels that an operation should show start hidden; GamePlay and Sorry start visible
            // because tests look for them to be hidden.
            m.fromBlack = &make(s, "FromBlack", false);
            m.LevelCleared = &make(s, "LevelCleared", false);
            m.GameOverobj = &make(s, "GameOver", false);
            m.PauseMenu = &make(s, "PauseMenu", false);
            m.MainMenu = &make(s, "MainMenuPanel", false);
            m.GamePlay = &make(s, "GamePlay");
            m.Sorrypanel = &make(s, "Sorry");
            m.gunShootingAudio = shot;
            auto& score = make(s, "Score").addComponent<Score_Count>();
            score.totalscore = &make(s, "TotalScoreTxt").addComponent<eng::Label>();
            // Kept as handles because a reload destroys the manager: a handle then tests false,
            // where a raw pointer would dangle.
            built.push_back(&m);
        });
        // The order of registration sets the build index: the level comes first as 0, so this
        // scene is 1, the index Menu loads.
        addScene(Helper::Scenes::MainMenu); // build index 1
    }

    // Fetched anew each time, since after Retry the instance is a different object.
    Game_Manager& gm() { return *Game_Manager::Instance(); }
    Score_Count& score() { return *Score_Count::Instance(); }
    float timeScale() { return engine.time().timeScale; }

    eng::AudioClipPtr shot;
    bool withAds = true;
    std::vector<eng::Handle<Game_Manager>> built;
};

TEST_F(GameManagerTest, StartResetsTheScoreAndFindsItsAudioSource) {
    enter(kLegacyLevel);
    EXPECT_TRUE(active("FromBlack"));
    EXPECT_EQ(gm().audioSource.get(), obj("Manager").getComponent<eng::AudioSource>());
    EXPECT_EQ(gm().levelNum, 6);
    EXPECT_EQ(score().score, 0);
}

// The reloaded level runs again at time scale 1, with a fresh manager in the slot.
TEST_F(GameManagerTest, LevelCompleteThenRetry) {
    enter(kLegacyLevel);
    // A non-zero score makes the reset by Retry visible.
    score().score = 60;
    ASSERT_TRUE(gm().call("LevelComplete"));
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(active("LevelCleared"));
    EXPECT_FALSE(active("GamePlay"));
    EXPECT_FALSE(gm().game);
    // Paused by hand so that there is a listener pause for Retry to lift.
    eng::AudioListener::setPaused(engine, true);

    ASSERT_TRUE(gm().call("Retry"));
    EXPECT_TRUE(gm().game);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(eng::AudioListener::paused(engine));
    EXPECT_TRUE(active("GamePlay"));
    EXPECT_FALSE(active("LevelCleared"));
    EXPECT_EQ(score().score, 0);

    // One frame carries the reload through: the builder has now run twice and the first manager is
    // gone.
    frames(1);
    EXPECT_EQ(builds[kLegacyLevel], 2);
    ASSERT_EQ(built.size(), 2u);
    EXPECT_FALSE(built[0]);
    EXPECT_EQ(Game_Manager::Instance(), built[1].get());
    const double before = engine.time().time;
    frames(3);
    // Engine time is scaled, so three frames of 0.1 add 0.3 only at scale 1; a leftover scale of 0
    // would add nothing.
    EXPECT_NEAR(engine.time().time - before, 3 * kFrame, 1e-4);
}

TEST_F(GameManagerTest, MenuStoresTheTotalAndLeavesForBuildIndexOne) {
    struct Case {
        std::optional<int> stored;
        int expected;
    };
    // The run score of 40 is dropped, not added: a stored 120 stays 120, and a missing total is
    // written as 0.
    for (const Case& c : {Case{std::nullopt, 0}, Case{120, 120}}) {
        engine.prefs().deleteAll();
        if (c.stored) engine.prefs().setInt("TotalScore", *c.stored);
        enter(kLegacyLevel);
        score().score = 40;
        // Gives Menu something to undo: a stopped clock and a visible LevelCleared panel.
        gm().LevelComplete();
        ASSERT_TRUE(gm().call("Menu"));
        EXPECT_TRUE(engine.prefs().hasKey("TotalScore"));
        EXPECT_EQ(engine.prefs().getInt("TotalScore", -1), c.expected);
        // Label and panels are checked before the next frame, which replaces the scene they belong
        // to.
        EXPECT_EQ(score().totalscore->text, std::to_string(c.expected));
        EXPECT_EQ(score().score, 0);
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        EXPECT_TRUE(active("MainMenuPanel"));
        EXPECT_FALSE(active("GamePlay"));
        EXPECT_FALSE(active("LevelCleared"));
        frames(1);
        EXPECT_EQ(engine.scenes().activeIndex(), 1);
    }
}

TEST_F(GameManagerTest, SorryExitAndOneShots) {
    enter(kLegacyLevel);
    ASSERT_TRUE(gm().call("SorryExit"));
    EXPECT_FALSE(active("Sorry"));

    eng::LogCapture log;
    ASSERT_TRUE(gm().call("PlaySound", std::string("shot")));
    gm().PlaySound(shot);
    EXPECT_EQ(started("shot"), 2);
    // An unknown name still counts as a successful call, because the method was found; the missing
    // clip shows up as one log line.
    ASSERT_TRUE(gm().call("PlaySound", std::string("thunder")));
    EXPECT_EQ(log.count("no clip named \"thunder\""), 1);
}

TEST_F(GameManagerTest, InterstitialsGoToTheFacadeAndAreSkippedWithoutOne) {
    enter(kLegacyLevel);
    ASSERT_TRUE(gm().call("Show_Inter_GoogleFirst"));
    ASSERT_TRUE(gm().call("Show_Inter_PalloFirst"));
    EXPECT_EQ(obj("Ads").getComponent<RecordingAds>()->asked,
              (std::vector<std::string>{"google", "pallo"}));

    // Affects the next build only, so the Ads object of the current scene is destroyed as well.
    withAds = false;
    engine.destroy(obj("Ads"));
    enter(kLegacyLevel);
    gm().Show_Inter_GoogleFirst();
    gm().Show_Inter_PalloFirst();
    EXPECT_FALSE(AdFacade::instance);
}

} // namespace
