// The bridge's rifles have no clip player, so a rifle stops in the state its first step puts it
// in; the gates are what count here.

#include "WeaponFixture.h"
#include "platform/input/Input.h"

namespace {

using eng::InputAxis;
using eng::InputButton;
using eng::Key;

class BridgeTest : public weapontest::WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        eng::Input::install(engine);
        weapontest::RigOptions options;
        options.rifles = 2;
        build(options);
        gm->isGame = gm->gameStarted = true;
        frames(1);
    }
    eng::ScriptSource& script() { return eng::Input::find(engine)->script(); }
};

TEST_F(BridgeTest, StartAsksForSixtyFramesAndReadsTheControlScheme) {
    EXPECT_EQ(engine.time().targetFrameRate, 60);
    EXPECT_EQ(rig->getComponent<FPSInputController>()->controlstat, 1);
    EXPECT_EQ(rig->getComponent<FPSInputController>()->gunHanddle.get(), handler);
}

TEST_F(BridgeTest, HeldZoomButtonTogglesTheScopeOnce) {
    script().hold(InputButton::Fire2, 0.5f);
    frames(40);
    EXPECT_TRUE(guns[0]->Zooming);
    script().tap(InputButton::Fire2);
    frames(2);
    EXPECT_FALSE(guns[0]->Zooming);
}

TEST_F(BridgeTest, LookMoveAndSprintBreathReachTheAimEveryFrame) {
    script().setAxis(InputAxis::MouseX, 3.0f, 0.1f);
    script().setAxis(InputAxis::Vertical, 0.5f, 0.1f);
    script().hold(Key::LeftShift, 0.1f);
    frames(1);
    EXPECT_EQ(aim->mouseDirection, eng::Vec2(3.0f, 0.0f));
    EXPECT_NEAR(glm::length(motor->inputMoveDirection), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(aim->breathHolderValtarget, 0.0f);
    EXPECT_GT(motor->boostMults, 1.3f); // 1.4, eased back a frame's worth toward 1
    frames(10);
    EXPECT_FLOAT_EQ(aim->breathHolderValtarget, 1.0f); // released: breathing again
    EXPECT_EQ(aim->mouseDirection, eng::Vec2(0.0f));
}

TEST_F(BridgeTest, KeysReloadAndSwitchAndHeldFireShootsThroughTheRifleGates) {
    script().tap(Key::R);
    frames(2);
    EXPECT_EQ(guns[0]->gunState, Gun::kReloadRequested);
    EXPECT_EQ(guns[0]->Clip, 0);

    guns[1]->Clip = 30;
    engine.prefs().setInt("gun1", 1); // bought in the shop
    script().tap(Key::Q);
    frames(2);
    EXPECT_EQ(handler->GunIndex, 1);
    EXPECT_FALSE(guns[0]->gameObject().activeSelf());
    script().hold(InputButton::Fire1, 0.6f);
    frames(40);
    EXPECT_EQ(bulletsSpawned, 1); // Shoot every frame, one shot: the cooldown holds
    EXPECT_EQ(guns[1]->gunState, Gun::kCooldown);
}

TEST_F(BridgeTest, TheRifleIgnoresThePlayerWhileTheLevelIsNotInPlay) {
    engine.prefs().setInt("gun1", 1);
    struct Case {
        const char* name;
        bool started;
    };
    // The intro (not started yet), and a pause or an end (started, no longer in play).
    for (const Case c : {Case{"intro", false}, Case{"paused or over", true}}) {
        SCOPED_TRACE(c.name);
        gm->isGame = false;
        gm->gameStarted = c.started;
        script().hold(InputButton::Fire1, 0.2f);
        script().tap(InputButton::Fire2);
        script().tap(Key::R);
        script().tap(Key::Q);
        script().setAxis(InputAxis::MouseX, 2.0f, 0.1f);
        frames(3);
        EXPECT_EQ(aim->mouseDirection, eng::Vec2(2.0f, 0.0f)); // the look still reads its input
        frames(20);
        EXPECT_EQ(bulletsSpawned, 0);
        EXPECT_FALSE(guns[0]->Zooming);
        EXPECT_EQ(guns[0]->gunState, Gun::kReady);
        EXPECT_EQ(guns[0]->AmmoIn, 1);
        EXPECT_EQ(handler->GunIndex, 0);
    }
    // The intro's own scope calls still reach the rifle.
    handler->Zoom();
    EXPECT_TRUE(guns[0]->Zooming);
}

} // namespace
