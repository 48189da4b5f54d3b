// Which of a 60 Hz page's animation frames run a game frame: vsync times with a little jitter,
// as a browser hands them out.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using Scene = app::FramePacer::Scene;

// Game frames run over `seconds` of 60 Hz animation frames starting at `fromMs`.
int framesRun(app::FramePacer& pacer, Scene scene, double fromMs, double seconds) {
    int run = 0;
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
        const double jitter = (i % 3 == 0 ? 0.6 : -0.4);
        if (pacer.due(fromMs + i * (1000.0 / 60.0) + jitter, scene)) ++run;
    }
    return run;
}

TEST(FramePacer, PlayMenusAndPauseRunAtTheirOwnRates) {
    struct Case {
        const char* name;
        double playMs;
        Scene scene;
        int perSecond;
    };
    const Case cases[] = {
        {"play: every frame", 0.0, Scene::Play, 60},
        {"battery saver: every other", 1000.0 / 30.0, Scene::Play, 30},
        {"menus: every other", 0.0, Scene::Menus, 30},
        {"paused: a few", 0.0, Scene::Paused, 4},
        {"paused under the battery saver: a few", 1000.0 / 30.0, Scene::Paused, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::FramePacer pacer;
        pacer.setPlayInterval(c.playMs);
        const int run = framesRun(pacer, c.scene, 10000.0, 10.0);
        EXPECT_NEAR(run / 10.0, c.perSecond, 1.0);
    }
}

TEST(FramePacer, ATouchOnAPausedScreenRunsEveryFrameForAMomentThenFallsBack) {
    app::FramePacer pacer;
    framesRun(pacer, Scene::Paused, 0.0, 2.0);
    pacer.wake(2000.0);
    // The first frame after the touch runs, and so does every one for a while after it.
    EXPECT_EQ(framesRun(pacer, Scene::Paused, 2000.0 + 1000.0 / 60.0, 0.5), 30);
    EXPECT_LE(framesRun(pacer, Scene::Paused, 3000.0, 2.0), 9);
}

TEST(FramePacer, AfterAResetTheNextFrameRunsAtOnce) {
    app::FramePacer pacer;
    ASSERT_TRUE(pacer.due(0.0, Scene::Paused));
    EXPECT_FALSE(pacer.due(20.0, Scene::Paused));
    pacer.reset();
    EXPECT_TRUE(pacer.due(40.0, Scene::Paused));
}

} // namespace
