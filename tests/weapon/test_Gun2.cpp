/*
 * Runs the shop rifle on a small rig without a level and checks its ammunition counts, reloads,
 * stored spares, sounds and scope. Each build() loads the scene again, so fill() makes new objects
 * and points the handles at them, while the engine, its preferences and the bullet counter last
 * for the whole test. Values given to build() reach the rifle before its first frame, and the
 * assertions right after it therefore see the state one step later. From there the tests call the
 * rifle and advance time in fixed frames.
 */
#include "RifleClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "weapon/Gun2.h"

#include <functional>
#include <string>

namespace {

using weapontest::kFrame;

/// A bare rig without a level: aim controller, head, view and weapon cameras, and one shop
/// rifle with its poses and its own audio source.
class Gun2Test : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::OverlayList::install(engine);
        // The silent backend keeps a list of started clips, which voices() searches by name.
        audio = eng::AudioSystem::install(engine).silentBackend();
        engine.scenes().addScene("Range", [this](eng::Scene& s) { fill(s); });
        // An empty scene, there so that a test can unload the rifle by leaving its scene.
        engine.scenes().addScene("Elsewhere", [](eng::Scene&) {});
    }

    /// Builds the scene with the rifle's values set by `configure` and runs its first frame.
    void build(const std::function<void(Gun2&)>& configure = {}) {
        // Kept in a member because the scene's builder calls it during the load. A build() without
        // an argument also clears the function of the build before.
        configure_ = configure;
        engine.scenes().load("Range");
        engine.flush();
        engine.frame(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
    // The condition is checked before each frame and once more on return, so one that already
    // holds costs no frame. A condition that does something, such as firing, must bear that extra
    // call.
    bool runUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int i = 0; i < limit && !done(); ++i)
            engine.frame(kFrame);
        return done();
    }
    // Counts starts since the audio system was installed; nothing here resets the list between
    // builds.
    int voices(const std::string& clip) const {
        int n = 0;
        for (const auto& s : audio->starts())
            n += s.clipName == clip ? 1 : 0;
        return n;
    }
    // The 2 in the key is the rifle's gunNum. A result of "-1" means that nothing has been stored,
    // which a stored count of 0 would not look like.
    std::string totalAmmo2() { return std::to_string(engine.prefs().getInt("TotalAmmo2", -1)); }

    eng::Engine engine;
    eng::SilentAudioBackend* audio = nullptr;
    eng::Handle<Gun2> gun;
    eng::Handle<FPSController> aim;
    eng::Handle<eng::Camera> view;
    int bullets = 0;

  private:
    void fill(eng::Scene& s) {
        eng::GameObject& rig = s.createObject("Player");
        eng::GameObject& head = rig.createChild("Head");
        view = &head.createChild("FPSCamera").addComponent<eng::Camera>();
        auto& controller = rig.addComponent<FPSController>();
        controller.FPSmain = &head;
        controller.FPSCamera = view;
        controller.GunView = &head.createChild("GunCamera").addComponent<eng::Camera>();
        aim = &controller;

        eng::GameObject& model = head.createChild("ShopRifle");
        model.createChild("Bolt");
        weapontest::addPoseClips(model);
        model.addComponent<eng::AudioSource>().setPlayOnAwake(false);
        Gun2& rifle = model.addComponent<Gun2>();
        // No weapon handler exists on this rig to hand out the view camera, so it is set here.
        rifle.NormalCamera = view;
        rifle.ZoomFOVLists = 20.0f;
        rifle.Bullets = eng::Template("Bullet", [this](eng::GameObject&) { ++bullets; });
        // Runs last, so a test can override the values set above, and before the rifle's first
        // frame.
        if (configure_) configure_(rifle);
        gun = &rifle;
    }

    std::function<void(Gun2&)> configure_;
};

TEST_F(Gun2Test, BuyAmmoFillsAnEmptyClipOrAddsAClipToTheSpares) {
    struct Case {
        int clip, pack;
        int clipAfter, packAfter, magazineAfter;
    };
    // With 12 rounds left the new clip goes to the spares: 45 + 30 = 75, or 2 whole clips. With an
    // empty clip the 30 rounds go straight into it and the spares keep their count, even when that
    // is 0.
    for (Case c : {Case{12, 45, 12, 75, 2}, Case{0, 45, 30, 45, 1}, Case{0, 0, 30, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "clip " << c.clip << ", spares " << c.pack);
        build([&](Gun2& g) {
            g.Clip = c.clip;
            g.AmmoPack = c.pack;
        });
        // Whole clips only: 45 / 30 gives 1 and drops the other 15 rounds.
        EXPECT_EQ(gun->Magazine, c.pack / 30); // counted at start
        ASSERT_TRUE(gun->call("BuyAmmo"));
        EXPECT_EQ(gun->Clip, c.clipAfter);
        EXPECT_EQ(gun->AmmoPack, c.packAfter);
        EXPECT_EQ(gun->Magazine, c.magazineAfter);
    }
}

TEST_F(Gun2Test, SpareRoundsAreStoredUnderTheGunNumberWheneverTheRifleGoesAway) {
    struct Case {
        const char* how;
        std::function<void()> away;
    };
    // The functions reach the rifle through the gun handle when they are called, so the list can
    // be made before any rifle is built.
    const Case cases[] = {
        {"put away", [&] { gun->SetActive(false); }},
        {"disabled", [&] { gun->setEnabled(false); }},
        {"app quit", [&] { engine.notifyAppQuit(); }},
        {"scene unloaded",
         [&] {
             engine.scenes().load("Elsewhere");
             engine.flush();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        build([](Gun2& g) {
            g.gunNum = 2;
            g.AmmoPack = 60;
        });
        engine.prefs().deleteAll(); // the rifle of the scene before wrote its own on unload
        // Two ordinary frames show that the count is not written as part of the per-frame work.
        frames(2);
        EXPECT_EQ(totalAmmo2(), "-1"); // nothing while it is carried
        c.away();
        EXPECT_EQ(totalAmmo2(), "60");
    }
}

TEST_F(Gun2Test, TheClipsLastRoundGoesStraightToAReloadThatChambersItself) {
    struct Case {
        int pack;
        int clipAfter, packAfter, magazineAfter;
    };
    // Magazine starts at 3 whatever the spares: a short remainder leaves it as it was.
    for (Case c : {Case{10, 10, 0, 3}, Case{70, 30, 40, 1}}) {
        // Ten spares all go into the clip and leave 0. From 70 the reload takes 30 and leaves 40,
        // which is 1 whole clip.
        SCOPED_TRACE(c.pack);
        build([&](Gun2& g) {
            g.InfinityAmmo = false;
            g.AmmoPack = c.pack;
            g.Clip = 1;
            g.AmmoIn = 0;
        });
        // The first frame took the clip's last round and asked for a reload instead of the bolt.
        EXPECT_EQ(gun->Clip, 0);
        EXPECT_EQ(gun->AmmoIn, 0);
        EXPECT_EQ(gun->gunState, Gun2::kReloadRequested);
        // Set by hand after the start has counted 0 or 2 clips, so an untouched 3 can be told
        // apart from a fresh count.
        gun->Magazine = 3;
        frames(1);
        EXPECT_EQ(gun->gunState, Gun2::kReloading);
        ASSERT_TRUE(runUntil([&] { return gun->gunState == Gun2::kReady; }));
        EXPECT_EQ(gun->Clip, c.clipAfter);
        EXPECT_EQ(gun->AmmoPack, c.packAfter);
        EXPECT_EQ(gun->AmmoIn, 1); // no bolt cycle follows
        EXPECT_EQ(gun->Magazine, c.magazineAfter);
        // A bolt cycle starting now would change the state or take a round from the clip; three
        // frames give it the chance to show.
        frames(3);
        EXPECT_EQ(gun->gunState, Gun2::kReady);
        EXPECT_EQ(gun->Clip, c.clipAfter);
    }

    // Without spares the last round is worked in by the bolt, as the level rifle does.
    build([](Gun2& g) {
        g.InfinityAmmo = false;
        g.Clip = 1;
        g.AmmoIn = 0;
    });
    EXPECT_EQ(gun->gunState, Gun2::kBolt);
    ASSERT_TRUE(runUntil([&] { return gun->AmmoIn == 1; }));
    EXPECT_EQ(gun->Clip, 0);
}

TEST_F(Gun2Test, TheShotIsSilentWhileTheBoltStillSounds) {
    // The names matter more than the sound, since voices() tells the clips apart by them.
    auto tone = [](const char* name) {
        return eng::AudioClip::generate(name, 8000, 0.05f, [](double) { return 0.1f; });
    };
    build([&](Gun2& g) {
        g.SoundGunFire = tone("fire");
        g.SoundBoltStart = tone("bolt");
    });
    // Fires before every frame until a shot gets through. The extra call on return comes during
    // the cooldown and leaves the recoil and state below as the shot set them.
    ASSERT_TRUE(runUntil([&] {
        gun->Shoot();
        return bullets > 0;
    }));
    EXPECT_EQ(gun->gunState, Gun2::kCooldown);
    EXPECT_FLOAT_EQ(aim->stunY, 10.0f);
    ASSERT_TRUE(runUntil([&] { return gun->gunState == Gun2::kBolt; }));
    EXPECT_EQ(voices("bolt"), 1);
    // The bolt's entry above proves that starts are recorded, so a count of 0 here means the shot
    // played nothing.
    EXPECT_EQ(voices("fire"), 0);
}

TEST_F(Gun2Test, TheScopeEasesToItsOneFieldOfViewUnderALargeOverlay) {
    auto cross = std::make_shared<const eng::Texture>(32, 32, eng::Rgba8{}, "cross");
    auto scope = std::make_shared<const eng::Texture>(512, 512, eng::Rgba8{}, "scope");
    build([&](Gun2& g) {
        g.CrosshairImg = cross;
        g.CrosshairZoom = scope;
    });
    ASSERT_FLOAT_EQ(view->fieldOfView, 60.0f);
    ASSERT_TRUE(gun->call("Zoom"));
    frames(1);
    // One frame covers a tenth of the way from 60 to 20, which is 4 degrees.
    EXPECT_FLOAT_EQ(view->fieldOfView, 56.0f);
    EXPECT_TRUE(aim->Noise); // scoped, with no level in play
    EXPECT_FLOAT_EQ(gun->MouseSensitiveZoom, 20.0f * 0.016f);

    ASSERT_TRUE(gun->call("ZoomDelta", 5));
    frames(1);
    EXPECT_EQ(gun->IndexZoom, 5);
    // The zoom index changes but the goal stays 20, so the view eases on to 52.4.
    EXPECT_FLOAT_EQ(view->fieldOfView, 56.0f + (20.0f - 56.0f) / 10.0f);

    // The overlay is a centred square 1.8 times the screen height: 1080 * 1.8 = 1944. It starts at
    // (1920 - 1944) / 2 = -12 across and (1080 - 1944) / 2 = -432 down, so its edges lie off the
    // screen.
    engine.setScreenSize({1920.0f, 1080.0f});
    frames(1);
    // Held by reference, so the size check after unscoping reads the newer frame's entries.
    const auto& drawn = eng::OverlayList::find(engine)->entries();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].texture, cross);
    EXPECT_EQ(drawn[1].texture, scope);
    EXPECT_EQ(drawn[1].rect, (eng::Rect{-12.0f, -432.0f, 1944.0f, 1944.0f}));

    ASSERT_TRUE(gun->call("Zoomfalse"));
    // The rifle's own flag drops at once, while the aim's sway is checked after the next frame.
    EXPECT_FALSE(gun->returnzooming());
    frames(1);
    EXPECT_FALSE(aim->Noise);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].tint.w, 0.8f);
}

TEST_F(Gun2Test, AClipSizeOfZeroCountsNoSpareClipsWithOneLine) {
    // Capturing starts before the build because the spare clips are first counted when the rifle
    // starts.
    eng::LogCapture log;
    build([](Gun2& g) {
        g.ClipSize = 0;
        g.AmmoPack = 45;
    });
    // The purchase adds a clip of 0 rounds and counts again; dividing 45 by 0 has to be avoided
    // both times, with a single line logged.
    gun->BuyAmmo();
    frames(2);
    EXPECT_EQ(gun->Magazine, 0);
    EXPECT_EQ(gun->AmmoPack, 45);
    EXPECT_EQ(log.count("clip size"), 1);
}

} // namespace
