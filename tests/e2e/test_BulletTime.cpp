// The bot's winning run of the first level, played in this process so the bullet-time camera
// can be watched frame by frame: a player sees it at least once, as the kill shots start it,
// and while it films, the play screen and the touch controls are hidden under a letterbox
// that only the kill's own call-outs share.

#include "LongshotRun.h"
#include "app/Bot.h"
#include "app/GameApp.h"
#include "content/scenes/LevelHud.h"
#include "enemies/CombatFeed.h"
#include "hud/KillCamView.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kit/ActionCamera.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// The most opaque shown widget of the canvases other than the kill camera's own.
float mostOpaqueOutsideTheFilm(eng::Engine& engine, const hud::KillCamView& film) {
    float most = 0.0f;
    for (eng::Canvas* canvas : engine.findObjectsOfType<eng::Canvas>()) {
        if (&canvas->gameObject() == &film.gameObject() || !canvas->isActiveAndEnabled()) continue;
        if (canvas->sortOrder >= content::LevelLayers::kPanels) continue; // panels and fades
        for (const eng::Widget* w : canvas->widgetsInDrawOrder())
            most = std::max(most, w->effectiveColor().w);
    }
    return most;
}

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
    int filmedFrames = 0;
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
        const auto* film = engine.findObjectOfType<hud::KillCamView>();
        ASSERT_NE(film, nullptr);
        if (live && film->shown() >= 1.0f) {
            ++filmedFrames;
            EXPECT_EQ(mostOpaqueOutsideTheFilm(engine, *film), 0.0f) << "frame " << frame;
            const eng::Rect top = film->top->screenRect(), bottom = film->bottom->screenRect();
            const float screenH = engine.screenSize().y;
            EXPECT_NEAR(top.height, screenH * hud::KillCamView::kBarShare, 2.0f);
            EXPECT_NEAR(bottom.y + bottom.height, screenH, 1.0f);
            // "HEADSHOT" only where a filmed kill was one.
            const CombatFeed* feed = CombatFeed::Instance.get();
            const bool head = feed && feed->lastHit == CombatFeed::HitKind::HeadKill;
            if (!head) {
                EXPECT_EQ(film->headshot->alpha(), 0.0f);
            }
        }
        if (!live && film->shown() <= 0.0f) {
            ASSERT_EQ(film->hidden.size(), 2u); // the play screen and the touch controls
            for (const auto& c : film->hidden)
                EXPECT_EQ(c->groupAlpha, 1.0f) << "back after the film, frame " << frame;
        }
        const GameManager* gm = GameManager::Instance.get();
        won = gm && gm->levelCompletePanel && gm->levelCompletePanel->activeSelf();
    }
    EXPECT_TRUE(won);
    EXPECT_GE(sequences, 1);
    EXPECT_GT(filmedFrames, 10);
}

} // namespace
