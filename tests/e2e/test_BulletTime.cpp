// The bot's winning run of the first level, played in this process so the bullet-time camera
// can be watched frame by frame: a player sees it at least once, as the kill shots start it.

#include "LongshotRun.h"
#include "app/Bot.h"
#include "app/GameApp.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kit/ActionCamera.h"
#include "platform/scene/Camera.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(BulletTime, TheBotsWinOfTheFirstLevelShowsTheChaseCamera) {
    e2e::Run folder;
    folder.prefs({{"level", 1}, {"gun", 0}});
    eng::LogCapture quiet;
    eng::Log::setConsoleEnabled(false);
    app::HostOptions options;
    options.headless = true;
    options.dataDir = folder.dataDir().string();
    options.scene = Helper::Scenes::Levels;
    options.seed = 1;
    app::GameApp app(options);
    eng::Engine& engine = app.engine();
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;

    app::Bot bot(engine);
    auto& ads = app.ads();
    const float dt = 1.0f / 60.0f;
    int sequences = 0;
    bool chasing = false;
    bool won = false;
    for (long frame = 0; frame < 60L * 90 && !won; ++frame) {
        const double now = frame * static_cast<double>(dt);
        ads.beginFrame(now);
        if (!ads.suspendsGame()) {
            bot.step(dt);
            engine.frame(dt);
        }
        ads.endFrame(now + dt);
        const eng::ActionCamera* action = eng::ActionCamera::find(engine);
        const eng::Camera* chase = action ? action->ownCamera() : nullptr;
        const bool live = chase && chase->enabled() && engine.time().timeScale < 1.0f &&
                          engine.time().timeScale > 0.0f;
        if (live && !chasing) ++sequences;
        chasing = live;
        const GameManager* gm = GameManager::Instance.get();
        won = gm && gm->levelCompletePanel && gm->levelCompletePanel->activeSelf();
    }
    EXPECT_TRUE(won);
    EXPECT_GE(sequences, 1);
}

} // namespace
