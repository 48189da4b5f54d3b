#include "RifleClips.h"
#include "platform/core/Log.h"

#include <cmath>
#include <set>

namespace {

using weapontest::kFrame;

class GunTest : public weapontest::RifleFixture {
  protected:
    void SetUp() override {
        RifleFixture::SetUp();
        build();
        gun = guns[0];
        gm->isGame = gm->gameStarted = true;
        frames(1);
    }
    /// Holds fire (Shoot before every frame) until a bullet leaves; returns the scaled time of
    /// that shot, or -1, and stops right after the call that fired.
    double nextShot(int limit = 2000) {
        const int before = bulletsSpawned;
        for (int i = 0; i < limit; ++i) {
            handler->Shoot();
            if (bulletsSpawned > before) return engine.time().time;
            frames(1);
        }
        return -1.0;
    }
    /// Runs frames (without firing) until the rifle is ready with a round chambered.
    bool settle() {
        return runUntil([] {}, [&] { return gun->gunState == Gun::kReady && gun->AmmoIn == 1; });
    }

    Gun* gun = nullptr;
};

TEST_F(GunTest, BoltActionCycleWithTheDefaults) {
    const double first = nextShot();
    ASSERT_GT(first, 0.2); // the fire-rate gate counts from the clock's start
    EXPECT_EQ(gun->gunState, Gun::kCooldown);
    EXPECT_EQ(gun->AmmoIn, 0);
    EXPECT_FLOAT_EQ(aim->stunY, 10.0f);

    // Holding fire through the cooldown fires nothing; then the bolt takes a round.
    ASSERT_TRUE(runUntil([&] { handler->Shoot(); }, [&] { return gun->gunState == Gun::kBolt; }));
    EXPECT_NEAR(engine.time().time - first, 0.8, 2.5 * kFrame);
    EXPECT_EQ(gun->Clip, 29);
    EXPECT_EQ(bulletsSpawned, 1);

    // The case flies out once the bolt clip passes 0.35, and only once.
    ASSERT_TRUE(runUntil([] {}, [&] { return shellsSpawned > 0; }));
    EXPECT_GT(gun->gameObject().getComponent<eng::ClipPlayer>()->normalizedTime("Bolt"), 0.35f);
    const eng::Handle<eng::GameObject> firstCase = engine.find(weapontest::kShellName);
    ASSERT_TRUE(firstCase);
    const double ejected = engine.time().time;

    const double second = nextShot();
    EXPECT_NEAR(second - first, 0.8 + 0.9 * weapontest::kBoltSeconds, 4 * kFrame);
    EXPECT_EQ(shellsSpawned, 1);
    runUntil([] {}, [&] { return engine.time().time > ejected + 5.0 + kFrame; });
    EXPECT_FALSE(firstCase); // cases go after 5 s
}

TEST_F(GunTest, ThirtyOneRoundsThenTheLastShotAsksForAReload) {
    int shots = 0;
    for (; shots < 40; ++shots) {
        ASSERT_TRUE(settle()) << "after " << shots << " shots";
        ASSERT_GT(nextShot(), 0.0);
        if (gun->gunState == Gun::kReloadRequested) break;
        EXPECT_EQ(gun->gunState, Gun::kCooldown);
    }
    EXPECT_EQ(shots + 1, 31);
    EXPECT_EQ(gun->Clip, 0);

    ASSERT_TRUE(runUntil([] {}, [&] { return gun->gunState == Gun::kReloading; }));
    ASSERT_TRUE(runUntil([] {}, [&] { return gun->Clip == 30; }));
    EXPECT_EQ(gun->AmmoPack, 90); // infinite ammunition keeps the spare rounds
    ASSERT_TRUE(settle());
    EXPECT_EQ(gun->Clip, 29);
}

TEST_F(GunTest, ManualReloadDiscardsTheClipAndTheChamber) {
    struct Case {
        int pack, clipAfter, packAfter;
    };
    for (Case c : {Case{40, 30, 10}, Case{20, 20, 0}}) {
        SCOPED_TRACE(c.pack);
        gun->InfinityAmmo = false;
        gun->AmmoPack = c.pack;
        gun->Clip = 12;
        gun->AmmoIn = 1;
        gun->Zooming = true;
        handler->Reload();
        EXPECT_EQ(gun->Clip + gun->AmmoIn, 0); // all 13 rounds are gone
        frames(1);
        EXPECT_EQ(gun->gunState, Gun::kReloading);
        EXPECT_FALSE(gun->Zooming); // a reload unscopes
        ASSERT_TRUE(runUntil([] {}, [&] { return gun->gunState != Gun::kReloading; }));
        EXPECT_EQ(gun->Clip, c.clipAfter);
        EXPECT_EQ(gun->AmmoPack, c.packAfter);
        ASSERT_TRUE(settle());
        EXPECT_EQ(gun->Clip, c.clipAfter - 1);
    }
}

TEST_F(GunTest, ReloadIsHonouredOnlyWhenReady) {
    ASSERT_GT(nextShot(), 0.0);
    handler->Reload(); // cooldown
    EXPECT_EQ(gun->gunState, Gun::kCooldown);
    EXPECT_EQ(gun->Clip, 30);
}

TEST_F(GunTest, ZoomSliderLevelsCompareTheSliderValueWidened) {
    // Entries 40, 35, ..., 5; the view starts at 60 degrees.
    struct Case {
        float slider;
        float fov;
    };
    const Case cases[] = {
        {0.10f, 60.0f + (40.0f - 60.0f) / 10.0f}, // low slider: eases toward IndexZoom's entry
        {0.15f, 35.0f},                           // 0.15f widens to just above 0.15
        {0.45f, 30.0f},                           // 0.45f widens to just below 0.45
        {0.50f, 25.0f},
        {0.98f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        handler->SwitchGun(0); // unscoped, the view back at 60
        ASSERT_FLOAT_EQ(view->fieldOfView, 60.0f);
        zoomSlider->setValue(c.slider);
        handler->Zoom();
        frames(1);
        EXPECT_FLOAT_EQ(view->fieldOfView, c.fov);
        EXPECT_TRUE(gm->sliderObject->activeSelf());
    }
    handler->Zoom();
    frames(1);
    EXPECT_FALSE(gm->sliderObject->activeSelf());
    EXPECT_GT(view->fieldOfView, 5.0f); // easing back out
}

TEST_F(GunTest, SpreadOffsetsStayInWholeThousandthsFromMinusSpreadToSpreadLessOne) {
    gun->Spread = 5;
    gun->BulletNum = 300;
    gun->LifeTimeBullet = 0.5f;
    std::vector<eng::GameObject*> spawned;
    gun->Bullets = eng::Template(weapontest::kBulletName, [&](eng::GameObject& root) {
        ++bulletsSpawned;
        spawned.push_back(&root);
    });
    ASSERT_GT(nextShot(), 0.0);
    ASSERT_EQ(spawned.size(), 300u);
    const eng::Vec3 origin = view->transform().position();
    std::set<int> seen;
    for (eng::GameObject* b : spawned) {
        EXPECT_NEAR(glm::distance(b->transform().position(), origin), 0.0f, 1e-4f);
        // In the camera's axes the forward is (x, y, 1 + z) thousandths, normalised.
        const eng::Vec3 d = view->transform().inverseTransformDirection(b->transform().forward());
        for (float axis : {d.x / d.z, d.y / d.z}) {
            const float thousandths = axis * 1000.0f;
            const int whole = static_cast<int>(std::lround(thousandths));
            EXPECT_NEAR(thousandths, static_cast<float>(whole), 0.05f);
            EXPECT_GE(whole, -5);
            EXPECT_LE(whole, 4);
            seen.insert(whole);
        }
    }
    EXPECT_EQ(seen.size(), 10u); // every step from -5 to 4 occurs
    frames(static_cast<int>(0.5f / kFrame) + 2);
    EXPECT_EQ(count(weapontest::kBulletName), 0); // destroyed after their lifetime
}

TEST_F(GunTest, ScopeOverlayShowsInTheIntroAndPlainCrosshairWhilePaused) {
    auto cross = std::make_shared<const eng::Texture>(32, 32, eng::Rgba8{}, "cross");
    auto scope = std::make_shared<const eng::Texture>(512, 512, eng::Rgba8{}, "scope");
    gun->CrosshairImg = cross;
    gun->CrosshairZoom = scope;
    gun->Zooming = true;
    const eng::Vec2 screen = engine.screenSize();
    auto drawn = [&] { return eng::OverlayList::find(engine)->entries(); };

    gm->gameStarted = false; // intro
    gm->isGame = false;
    frames(1);
    ASSERT_EQ(drawn().size(), 2u);
    EXPECT_EQ(drawn()[0].texture, cross);
    EXPECT_EQ(drawn()[1].texture, scope);
    EXPECT_EQ(drawn()[1].rect, (eng::Rect{(screen.x - screen.y) / 2, 0.0f, screen.y, screen.y}));

    gm->gameStarted = true; // paused
    frames(1);
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0].texture, cross);
    EXPECT_EQ(drawn()[0].rect, (eng::Rect{screen.x / 2 - 16, screen.y / 2 - 16, 32, 32}));
    EXPECT_FLOAT_EQ(drawn()[0].tint.w, 0.8f);
}

TEST_F(GunTest, SoundPitchFollowsBulletTimeDownToOneHalf) {
    auto* source = gun->gameObject().getComponent<eng::AudioSource>();
    for (auto [scale, pitch] :
         {std::pair{0.3f, 0.5f}, std::pair{0.7f, 0.7f}, std::pair{1.0f, 1.0f}}) {
        engine.time().timeScale = scale;
        frames(1);
        EXPECT_FLOAT_EQ(source->pitch(), pitch);
    }
}

class ShortListTest : public weapontest::RifleFixture {};

TEST_F(ShortListTest, SliderLevelsPastAShortListTakeItsLastEntry) {
    weapontest::RigOptions options;
    options.fovs = {40.0f, 30.0f, 20.0f, 10.0f};
    build(options);
    gm->isGame = true;
    frames(1);
    eng::LogCapture log;
    zoomSlider->setValue(0.98f); // level 7 of a four-entry list
    handler->Zoom();
    frames(3);
    EXPECT_FLOAT_EQ(view->fieldOfView, 10.0f);
    EXPECT_EQ(log.count("fields of view"), 1); // one line, not one per frame
    zoomSlider->setValue(0.5f);                // level 3, the last entry itself
    frames(1);
    EXPECT_FLOAT_EQ(view->fieldOfView, 10.0f);
}

} // namespace
