/*
 * Runs the loading screen in an engine with two registered scenes and checks its gate. With a
 * target named, the load begins on entry, stalls at 0.9 and completes only after ActivateScene;
 * with an empty target no load begins. A test must write the slot before entering the scene, since
 * the outcome is already fixed when enter returns.
 */
#include "MenuFixture.h"
#include "menus/Loading.h"
#include "platform/core/Log.h"

namespace {

using menutest::MenuFixture;

class LoadingTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        addScene(Helper::Scenes::Loading, [this](eng::Scene& s) {
            auto& loading = make(s, "Loading").addComponent<Loading>();
            loading.fromBlack = &make(s, "FromBlack", false);
            screen = &loading;
        });
        addScene(Helper::Scenes::Levels);
    }
    eng::Handle<Loading> screen;
};

// Level play names the target through its own slot; the loading screen reads the same string.
TEST_F(LoadingTest, LoadsTheNamedSceneBehindAClosedGateUntilActivateScene) {
    LoadingSlot::Scene = Helper::Scenes::Levels;
    enter(Helper::Scenes::Loading);
    EXPECT_EQ(Loading::Scene, Helper::Scenes::Levels);
    EXPECT_TRUE(active("FromBlack"));
    ASSERT_TRUE(screen->operation);
    EXPECT_EQ(screen->operation->sceneIndex(), engine.scenes().indexOf(Helper::Scenes::Levels));

    frames(50);
    EXPECT_FLOAT_EQ(screen->operation->progress(), 0.9f);
    EXPECT_EQ(engine.scenes().activeName(), Helper::Scenes::Loading);
    EXPECT_EQ(builds[Helper::Scenes::Levels], 0);

    // This copy keeps the load readable after the switch, when the screen that held it has left
    // with its scene.
    std::shared_ptr<eng::AsyncLoad> load = screen->operation;
    ASSERT_TRUE(screen->call("ActivateScene"));
    frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine.scenes().activeName(), Helper::Scenes::Levels);
    EXPECT_EQ(builds[Helper::Scenes::Levels], 1);
}

TEST_F(LoadingTest, AnUnsetTargetIsLoggedAndTheScreenStays) {
    LoadingSlot::Scene.clear();
    eng::LogCapture log;
    enter(Helper::Scenes::Loading);
    EXPECT_EQ(log.count("cannot be loaded"), 1);
    EXPECT_FALSE(screen->operation);
    // With no operation to release, the call must do nothing, and three more frames must not leave
    // the scene either.
    screen->ActivateScene();
    frames(3);
    EXPECT_EQ(engine.scenes().activeName(), Helper::Scenes::Loading);
}

} // namespace
