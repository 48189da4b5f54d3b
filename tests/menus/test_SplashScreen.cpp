#include "MenuFixture.h"
#include "menus/SplashScreen.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"

#include <memory>

namespace {

using Splash = SplashScreen;
using menutest::MenuFixture;

constexpr const char* kSplashScene = "0.Splash";
constexpr const char* kTarget = "1.MainMenu";
// Bit 5 of a culling mask, value 32; the test uses it to see that the splash camera stops drawing
// that layer.
constexpr int kScreenElementLayerBit = 1 << 5;

class SplashTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        logo = std::make_shared<eng::Texture>(512, 256, eng::Rgba8{255, 255, 255, 255}, "logo");
        addScene(kSplashScene, [this](eng::Scene& s) {
            eng::GameObject& cam = make(s, "Camera");
            cam.setTag("MainCamera");
            cam.addComponent<eng::Camera>();
            auto& splash = make(s, "Splash").addComponent<Splash>();
            splash.levelToLoad = kTarget;
            splash.splashLogo = logo;
            splash.guiDepth = -3;
            // Runs after the defaults above, so a test can override any of them, and before the
            // test gets the component through the handle.
            if (setUp) setUp(splash);
            splashHandle = &splash;
        });
        addScene(kTarget);
    }

    // Gives null once the splash has been destroyed, which the tests use to detect its end.
    Splash* splash() { return splashHandle.get(); }
    /// Runs frames until `done` holds, at most `limit`; returns the frames run.
    int runUntil(const std::function<bool()>& done, int limit = 400) {
        int n = 0;
        // The condition is tested before each frame, so one that already holds returns 0. Reaching
        // the limit is no failure here: the caller gets the limit back and has to check the count
        // or the state itself.
        while (!done() && n < limit) {
            engine.frame(kFrame);
            ++n;
        }
        return n;
    }
    /// Opacity of the logo drawn this frame, or -1 when nothing was drawn.
    float drawnAlpha() const {
        const auto& entries = overlay->entries();
        // The last entry is the newest draw, and the w of its tint is the opacity. Since -1 is
        // below every real opacity, a frame without a draw can't be mistaken for a transparent
        // logo.
        return entries.empty() ? -1.0f : entries.back().tint.w;
    }

    std::shared_ptr<eng::Texture> logo;
    std::function<void(Splash&)> setUp;
    eng::Handle<Splash> splashHandle;
};

TEST_F(SplashTest, LogoRectangleOnAFullHdScreen) {
    struct Case {
        Splash::LogoPositioning positioning;
        eng::Rect expected;
    };
    // Centered keeps the texture size: (1920 - 512) / 2 = 704 and (1080 - 256) / 2 = 412.
    // Stretched ignores it and fills the screen.
    for (const Case& c : {Case{Splash::LogoPositioning::Centered, {704, 412, 512, 256}},
                          Case{Splash::LogoPositioning::Stretched, {0, 0, 1920, 1080}}}) {
        setUp = [&](Splash& s) {
            s.logoPositioning = c.positioning;
            s.splashType = Splash::SplashType::FadeOutThenLoadNextLevel; // none survives
        };
        enter(kSplashScene);
        EXPECT_EQ(splash()->splashLogoPos, c.expected);
        ASSERT_EQ(overlay->entries().size(), 1u);
        EXPECT_EQ(overlay->entries()[0].rect, c.expected);
        EXPECT_EQ(overlay->entries()[0].depth, -3);
        EXPECT_FLOAT_EQ(drawnAlpha(), splash()->alpha);
    }
}

// At full opacity the target comes in while the splash and its camera live on behind it, the
// hold ends with a second load, and the logo fades out over the new scene.
TEST_F(SplashTest, LoadThenFadeOut) {
    enter(kSplashScene);
    // Taken while the splash camera is still the main one; the handle then follows that same
    // object through the scene change.
    eng::Handle<eng::Camera> cam = eng::Camera::main(engine);
    const int fadeIn = runUntil([&] { return builds[kTarget] == 1; });
    EXPECT_NEAR(fadeIn * kFrame, 1.7f, 0.15f); // (1 - 0.5) / 0.3 seconds
    EXPECT_EQ(splash()->status, Splash::FadeStatus::FadeWaiting);
    EXPECT_TRUE(splash()->loadingNextLevel);
    EXPECT_EQ(engine.scenes().activeName(), kTarget);
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->depth, -1000.0f);
    // The layer is dropped from the mask by the frame after the load, hence one more step before
    // the check.
    frames(1);
    EXPECT_EQ(cam->cullingMask & kScreenElementLayerBit, 0u);
    EXPECT_FLOAT_EQ(drawnAlpha(), 1.0f);

    const int hold = runUntil([&] { return builds[kTarget] == 2; });
    EXPECT_NEAR(hold * kFrame, 0.5f, 0.15f);
    ASSERT_NE(splash(), nullptr);
    EXPECT_EQ(splash()->status, Splash::FadeStatus::FadeOut);

    float last = 1.0f;
    bool fell = true;
    // Samples the opacity before each frame and ends when the splash is gone. Any rise between two
    // samples clears fell for good.
    const int fadeOut = runUntil([&] {
        if (!splash()) return true;
        float a = drawnAlpha();
        fell = fell && a <= last;
        last = a;
        return false;
    });
    EXPECT_TRUE(fell);
    EXPECT_NEAR(fadeOut * kFrame, 1.7f, 0.25f); // 1 / 0.6 seconds
    EXPECT_FALSE(cam);
    // Still 2: the end of the fade-out must not load the target a third time.
    EXPECT_EQ(builds[kTarget], 2);
}

// The target is loaded when the hold ends, so the splash leaves with its scene before any
// fade-out shows.
TEST_F(SplashTest, FadeOutThenLoadLeavesBeforeTheFadeShows) {
    setUp = [](Splash& s) { s.splashType = Splash::SplashType::FadeOutThenLoadNextLevel; };
    enter(kSplashScene);
    eng::Handle<eng::Camera> cam = eng::Camera::main(engine);
    // Starts above any possible opacity so that the first sample replaces it. If full opacity were
    // not reached, it would stay at 2.0 and fail the check below.
    float lowestAtFull = 2.0f;
    bool reachedFull = false;
    const int n = runUntil([&] {
        if (builds[kTarget] > 0) return true;
        float a = drawnAlpha();
        // Tested before reachedFull is updated, so only samples after the first full one count;
        // the rising half of the fade is left out.
        if (reachedFull) lowestAtFull = std::min(lowestAtFull, a);
        reachedFull = reachedFull || a >= 1.0f;
        return false;
    });
    // About 1.7 seconds of fade-in plus the hold of 0.5, with no fade-out time added.
    EXPECT_NEAR(n * kFrame, 2.2f, 0.2f);
    EXPECT_FLOAT_EQ(lowestAtFull, 1.0f);
    EXPECT_EQ(splash(), nullptr);
    EXPECT_FALSE(cam); // it stayed with the splash scene
    EXPECT_EQ(engine.scenes().activeName(), kTarget);
}

TEST_F(SplashTest, WaitForInputHoldsUntilAKey) {
    setUp = [](Splash& s) { s.waitForInput = true; };
    enter(kSplashScene);
    runUntil([&] { return builds[kTarget] == 1; });
    // Without waitForInput the hold would be over after about 0.5 seconds, so this long a wait
    // shows that time alone can't end it.
    frames(300); // half a minute
    EXPECT_EQ(splash()->status, Splash::FadeStatus::FadeWaiting);
    EXPECT_EQ(builds[kTarget], 1);

    input->desktop().key(eng::Key::Space, true);
    frames(1);
    EXPECT_EQ(splash()->status, Splash::FadeStatus::FadeOut);
    EXPECT_EQ(builds[kTarget], 2);
}

TEST_F(SplashTest, WithoutALogoNothingIsDrawnOrLoaded) {
    // The missing logo stops the whole sequence, not just the drawing: the target is not loaded
    // and the splash scene stays.
    setUp = [](Splash& s) { s.splashLogo.reset(); };
    enter(kSplashScene);
    frames(100);
    EXPECT_TRUE(overlay->entries().empty());
    EXPECT_EQ(builds[kTarget], 0);
    EXPECT_EQ(engine.scenes().activeName(), kSplashScene);
}

TEST_F(SplashTest, WaitsForStartSplashWhenNotAutomatic) {
    setUp = [](Splash& s) { s.startAutomatically = false; };
    enter(kSplashScene);
    frames(30);
    EXPECT_EQ(splash()->status, Splash::FadeStatus::Paused);
    // Opacity rests at its starting value while paused, so StartSplash begins the same fade from
    // 0.5.
    EXPECT_FLOAT_EQ(splash()->alpha, 0.5f);
    ASSERT_TRUE(splash()->call("StartSplash"));
    // Thirty frames are enough for a fade-in of about 1.7 seconds, which shows that the wait
    // beforehand cost nothing.
    runUntil([&] { return builds[kTarget] == 1; }, 30);
    EXPECT_EQ(builds[kTarget], 1);
}

TEST_F(SplashTest, WarnsOfAnInvalidTargetAndGoesOn) {
    struct Case {
        const char* target;
        bool warned;
    };
    for (const Case& c : {Case{kTarget, false}, Case{"", true}}) {
        eng::LogCapture log;
        setUp = [&](Splash& s) {
            s.levelToLoad = c.target;
            s.splashType = Splash::SplashType::FadeOutThenLoadNextLevel;
        };
        enter(kSplashScene);
        EXPECT_EQ(log.count("Invalid levelToLoad value."), c.warned ? 1 : 0) << c.target;
        frames(5);
        // Five frames at 0.3 per second add 0.15 to the starting 0.5, giving about 0.65: the
        // warning doesn't hold up the fade.
        EXPECT_GT(splash()->alpha, 0.6f);
    }

    // A build of the splash scene alone.
    eng::Engine lone;
    // This engine is separate from the fixture's, so it needs its own overlay list before the
    // splash can draw.
    eng::OverlayList::install(lone);
    lone.scenes().addScene(kSplashScene, [this](eng::Scene& s) {
        s.createObject("Splash").addComponent<Splash>().splashLogo = logo;
    });
    eng::LogCapture log;
    lone.scenes().load(kSplashScene);
    lone.flush();
    lone.frame(kFrame);
    EXPECT_EQ(log.count("Invalid levelToLoad value."), 1);
}

} // namespace
