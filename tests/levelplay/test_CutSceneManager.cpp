#include "LevelFixture.h"
#include "platform/core/Log.h"

namespace leveltest {
namespace {

class CutSceneTest : public LevelFixture {
  protected:
    // Looked up again on every call instead of cached, because tests load the level more than
    // once.
    CutSceneManager& intro() { return *obj("Player").getComponent<CutSceneManager>(); }
    eng::Animator& rigAnimator() { return *obj("Player").getComponent<eng::Animator>(); }
    /// Both side overlays' animator states.
    std::vector<std::string> blurStates() {
        return {animState("BlurLeft"), animState("BlurRight")};
    }
};

TEST_F(CutSceneTest, TheSkipButtonShowsFromTheSecondPlayOn) {
    loadLevel();
    EXPECT_FALSE(active("SkipBtn"));
    // The key ends in the zero-based level: the first level marks levelPlayed0, and levelPlayed1
    // has to stay absent until level 2 is loaded.
    EXPECT_EQ(engine.prefs().getInt("levelPlayed0", 0), 1) << "marked seen at the start";
    EXPECT_FALSE(engine.prefs().hasKey("levelPlayed1"));
    loadLevel();
    EXPECT_TRUE(active("SkipBtn"));
    loadLevel(2);
    EXPECT_FALSE(active("SkipBtn")) << "each level has its own mark";
}

TEST_F(CutSceneTest, SkippingAfterTheEffectUnscopesZoomsBackAndStartsPlay) {
    loadLevel();
    intro().ShowEffect();
    intro().DoAdjustZoom();
    EXPECT_TRUE(weapon().zoomed);
    EXPECT_EQ(weapon().zoomIndex, 5);
    EXPECT_TRUE(active("BlurLeft"));
    EXPECT_TRUE(active("BlurRight"));
    // A first play keeps the button hidden, so it is shown by hand; otherwise the check that
    // skipping hides it would prove nothing.
    obj("SkipBtn").setActive(true);

    intro().OnSkip();
    frames(1);
    EXPECT_FALSE(weapon().zoomed);
    EXPECT_EQ(weapon().zoomIndex, 0);
    EXPECT_EQ(blurStates(), (std::vector<std::string>{"hidden", "hidden"}));
    EXPECT_TRUE(gm().isGame);
    EXPECT_TRUE(active("GamePlayPanel"));
    EXPECT_TRUE(active("EventSystem"));
    EXPECT_FALSE(active("SkipBtn"));
    EXPECT_FALSE(rigAnimator().enabled());
    EXPECT_EQ(clicks(), 1);
}

TEST_F(CutSceneTest, SkippingBeforeTheEffectStartsPlayScoped) {
    loadLevel();
    intro().OnSkip();
    // Without ShowEffect beforehand the same OnSkip ends scoped instead of unscoped, and the
    // overlays never come up.
    EXPECT_TRUE(weapon().zoomed);
    EXPECT_EQ(weapon().zoomIndex, 0);
    EXPECT_FALSE(active("BlurLeft"));
    EXPECT_FALSE(active("BlurRight"));
    EXPECT_TRUE(gm().isGame);
}

TEST_F(CutSceneTest, TheIntroAnimationRunsTheStepsByName) {
    eng::Timeline t;
    t.length = 5.0f;
    t.event(0.5f, "ShowEffect")
        .event(1.0f, "DoAdjustZoom")
        .event(1.5f, "EnableTrucksMovement")
        .event(2.0f, "EnableNoise")
        .event(3.0f, "DisableNoise")
        .event(3.5f, "ReAdjustZoom")
        .event(4.0f, "HideEffect")
        .event(4.5f, "DisableAnimator");
    firstIntro = t;
    eng::LogCapture log;
    loadLevel();
    run(2.5f);
    EXPECT_TRUE(weapon().zoomed);
    EXPECT_EQ(weapon().zoomIndex, 5);
    EXPECT_TRUE(aim().Noise);
    EXPECT_TRUE(obj("Truck").getComponent<FakeDriver>()->enabled());
    EXPECT_EQ(log.count("EnableTrucksMovement: \"Wreck\" has no driver"), 1);
    EXPECT_FALSE(gm().isGame);

    run(2.5f);
    EXPECT_EQ(aim().switches, (std::vector<bool>{true, false}));
    EXPECT_FALSE(weapon().zoomed);
    EXPECT_EQ(weapon().zoomIndex, 0);
    EXPECT_TRUE(gm().isGame);
    EXPECT_EQ(blurStates(), (std::vector<std::string>{"hidden", "hidden"}));
    EXPECT_FALSE(rigAnimator().enabled());
    EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 1);
}

TEST_F(CutSceneTest, ALevelWithoutTrucksHasNoneToStart) {
    eng::LogCapture log;
    loadLevel(2);
    intro().EnableTrucksMovement();
    EXPECT_FALSE(obj("Truck").getComponent<FakeDriver>()->enabled());
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(CutSceneTest, ARigWithoutWeaponOrAimSkipsThoseSteps) {
    loadLevel();
    engine.destroy(*obj("Player").getComponent<FakeWeapon>());
    engine.destroy(*obj("Player").getComponent<FakeAim>());
    // Lets the removals finish before the steps look for the two components.
    frames(1);
    eng::LogCapture log;
    intro().ShowEffect();
    intro().DoAdjustZoom();
    intro().EnableNoise();
    intro().OnSkip();
    EXPECT_TRUE(gm().isGame);
    EXPECT_EQ(log.lines().size(), 0u);
}

} // namespace
} // namespace leveltest
