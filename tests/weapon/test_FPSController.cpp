/*
 * Feeds look input or hand-set angles to the aim controller, runs whole engine frames and reads
 * back the angles, the head's transform and the motor's move direction. Input first moves a target
 * angle (rotationXtemp, rotationYtemp), and the shown angle (rotationX, rotationY) then follows it
 * over several frames, so the tests check the two separately. Preferences and the time scale live
 * in the engine and carry over between steps of one test, which is why loops set or reset them.
 * The last tests call the angle clamp directly and run the sensitivity slider in a scene of its
 * own.
 */
#include "WeaponFixture.h"
#include "weapon/sensitivity.h"

#include <cmath>

namespace {

// A rig without rifles, so the look multipliers stay what the test sets.
class AimTest : public weapontest::WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        weapontest::RigOptions options;
        options.rifles = 0;
        options.startYaw = 90.0f;
        build(options);
        gm->isGame = true;
        aim->sensitivityXMult = aim->sensitivityYMult = 1.0f;
        frames(1);
    }
    /// One frame with look input (x yaw, y pitch), then the input released.
    void look(float x, float y) {
        // The input has to be cleared after the frame: a later frames(1) would otherwise add it to
        // the target again, and tests could not watch the smoothing alone.
        aim->mouseDirection = {x, y};
        frames(1);
        aim->mouseDirection = {0.0f, 0.0f};
    }
    eng::Vec3 headForward() const { return head->transform().forward(); }
};

TEST_F(AimTest, SmoothingClosesAThirdOfTheGapPerFrameScaledByTimeScale) {
    // With a gap of 12, scale 1.0 gives 4 and then 4 + 8 / 3 = 6.67; scale 0.5 gives 2 and then 2
    // + 10 / 6 = 3.67. The target itself jumps to 12 at either scale.
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        aim->rotationX = aim->rotationXtemp = 0.0f;
        engine.time().timeScale = scale;
        look(12.0f, 0.0f); // no stored sensitivity: factor 1.0
        EXPECT_FLOAT_EQ(aim->rotationXtemp, 12.0f);
        EXPECT_FLOAT_EQ(aim->rotationX, 12.0f / 3.0f * scale);
        frames(1);
        const float first = 12.0f / 3.0f * scale;
        EXPECT_FLOAT_EQ(aim->rotationX, first + (12.0f - first) / 3.0f * scale);
    }
    // From the marker's yaw of 90 a positive yaw turns further right.
    const float yaw = std::atan2(headForward().x, headForward().z) * 180.0f / 3.14159265f;
    // The last pass ran at half speed and left rotationX at about 3.67, so the head should face
    // about 93.67 degrees.
    EXPECT_NEAR(yaw, 90.0f + aim->rotationX, 1e-3f);
}

TEST_F(AimTest, StoredSensitivityScalesTheInput) {
    // A stored 0 counts as a real choice and stops the view, unlike a missing value, which gives
    // factor 1.0.
    engine.prefs().setFloat("Sensitivity", 0.0f);
    look(12.0f, 12.0f);
    EXPECT_FLOAT_EQ(aim->rotationXtemp, 0.0f);
    engine.prefs().setFloat("Sensitivity", 2.0f);
    look(12.0f, 0.0f);
    EXPECT_FLOAT_EQ(aim->rotationXtemp, 24.0f);
}

TEST_F(AimTest, StoredInvertYTurnsOverThePitchInputOnly) {
    struct Case {
        int stored; // -1: no value
        float pitch;
    };
    engine.prefs().setFloat("Sensitivity", 2.0f);
    // Going back to 0 after 1 shows that the inversion is lifted again. With sensitivity 2 a pitch
    // input of 6 becomes 12 or -12, while the yaw input of 3 stays 6.
    for (Case c : {Case{-1, 12.0f}, Case{0, 12.0f}, Case{1, -12.0f}, Case{0, 12.0f}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored < 0)
            engine.prefs().deleteKey("InvertY");
        else
            engine.prefs().setInt("InvertY", c.stored); // a change applies on the next frame
        // Only the targets are reset, because only they are compared; the smoothed angles may
        // carry over from the case before.
        aim->rotationXtemp = aim->rotationYtemp = 0.0f;
        look(3.0f, 6.0f);
        EXPECT_FLOAT_EQ(aim->rotationYtemp, c.pitch);
        EXPECT_FLOAT_EQ(aim->rotationXtemp, 6.0f);
    }
}

TEST_F(AimTest, PitchStopsAtTheLimitWithoutBuildingUpBeyondIt) {
    // The input adds up to 600 degrees, yet the target is held at 60 too.
    for (int i = 0; i < 60; ++i)
        look(0.0f, 10.0f);
    EXPECT_FLOAT_EQ(aim->rotationY, 60.0f);
    EXPECT_FLOAT_EQ(aim->rotationYtemp, 60.0f);
    EXPECT_GT(headForward().y, std::sin(59.0f * 3.14159265f / 180.0f)); // looking up
    // The target drops to 57 and the angle to 60 - 3 / 3 = 59. A target that had grown past the
    // limit would leave the view stuck here.
    look(0.0f, -3.0f);
    EXPECT_LT(aim->rotationY, 60.0f); // reversing moves the view at once
    for (int i = 0; i < 60; ++i)
        look(0.0f, -10.0f);
    EXPECT_FLOAT_EQ(aim->rotationY, -60.0f);
}

TEST_F(AimTest, YawOfAFullTurnReturnsBothAnglesToZero) {
    aim->rotationX = 359.0f;
    aim->rotationXtemp = 365.0f; // one frame closes 2 degrees: 361
    frames(1);
    EXPECT_FLOAT_EQ(aim->rotationX, 0.0f);
    EXPECT_FLOAT_EQ(aim->rotationXtemp, 0.0f);
    // The mirrored case: -359 moves by -2 to -361, which also resets the angle and its target
    // together.
    aim->rotationX = -359.0f;
    aim->rotationXtemp = -365.0f;
    frames(1);
    EXPECT_FLOAT_EQ(aim->rotationX, 0.0f);
    EXPECT_FLOAT_EQ(aim->rotationXtemp, 0.0f);
}

TEST_F(AimTest, RecoilLiftsTheViewAndDecaysByAFifthPerTwentyFrames) {
    aim->Stun(10.0f);
    frames(1);
    EXPECT_FLOAT_EQ(aim->stunY, 9.5f);
    // The y part of the forward vector is the sine of the pitch, and sin(9.5 degrees) is about
    // 0.165.
    EXPECT_GT(headForward().y, 0.15f); // tilted up by about 9.5 degrees
    // Together with the frame above this makes 20 steps, each keeping 0.95 of the recoil.
    frames(19);
    EXPECT_NEAR(aim->stunY, 10.0f * std::pow(0.95f, 20.0f), 1e-3f); // about 3.6
}

TEST_F(AimTest, MoveCutsLongInputAndSlowsShortInputAlongTheYaw) {
    struct Case {
        eng::Vec3 input;
        float length;
    };
    // The expected lengths fit an input capped at length 1 and then squared: 0.5 gives 0.25, and 2
    // gives 1.
    for (Case c : {Case{{0.5f, 0.0f, 0.0f}, 0.25f}, Case{{2.0f, 0.0f, 0.0f}, 1.0f},
                   Case{{0.0f, 0.0f, 1.0f}, 1.0f}}) {
        aim->Move(c.input);
        // The raw input is kept as given, even when it is longer than 1.
        EXPECT_EQ(aim->direction, c.input);
        EXPECT_NEAR(glm::length(motor->inputMoveDirection), c.length, 1e-5f);
        // Facing 90 degrees right: sideways input points backwards, forward input to the right.
        const eng::Vec3 expected = eng::math::euler(0.0f, 90.0f, 0.0f) * glm::normalize(c.input);
        EXPECT_NEAR(glm::distance(glm::normalize(motor->inputMoveDirection), expected), 0.0f,
                    1e-5f);
    }
    look(0.0f, 30.0f); // a tilted head still moves on the level
    aim->Move({0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(motor->inputMoveDirection.y, 0.0f, 1e-5f);
}

TEST_F(AimTest, OutsidePlayTheHeadRestsAtTheStartUnlessSwaying) {
    // Gives the angles and the yaw target positive values first, so the zero sum below means
    // something was cleared.
    look(30.0f, 20.0f);
    aim->Stun(5.0f);
    gm->isGame = false;
    frames(1);
    EXPECT_FLOAT_EQ(aim->rotationX + aim->rotationY + aim->rotationXtemp + aim->stunY, 0.0f);
    EXPECT_LT(eng::math::angle(head->transform().localRotation(), aim->originalRotation), 1e-3f);

    aim->Noise = true; // a scoped view keeps following, and sways
    look(30.0f, 0.0f);
    // One frame closes a third of the 30 degrees, about 10, although isGame is still false.
    EXPECT_GT(aim->rotationX, 9.0f);
    frames(30);
    EXPECT_NE(aim->noisedeltaX, 0.0f);
}

TEST_F(AimTest, BreathHoldEasesTheSwayFactorAndHideGunSwitchesTheWeaponCamera) {
    aim->Holdbreath(0.0f);
    frames(1);
    // One frame covers a tenth of the way from 1 to the requested 0.
    EXPECT_FLOAT_EQ(aim->breathHolderVal, 0.9f);
    // The argument says whether the weapon camera is on, so false is what hides the gun.
    aim->HideGun(false);
    EXPECT_FALSE(gunView->enabled());
    aim->HideGun(true);
    EXPECT_TRUE(gunView->enabled());
}

TEST(ClampAngle, FoldsOnceThenClamps) {
    EXPECT_FLOAT_EQ(FPSController::ClampAngle(-400.0f, -360.0f, 360.0f), -40.0f);
    EXPECT_FLOAT_EQ(FPSController::ClampAngle(400.0f, -360.0f, 360.0f), 40.0f);
    EXPECT_FLOAT_EQ(FPSController::ClampAngle(70.0f, -60.0f, 60.0f), 60.0f);
    // One fold turns -800 into -440, still far outside the range, and the clamp then gives -60.
    EXPECT_FLOAT_EQ(FPSController::ClampAngle(-800.0f, -60.0f, 60.0f), -60.0f);
}

class SensitivityTest : public weapontest::WeaponFixture {};

TEST_F(SensitivityTest, SliderStoresTwiceItsValueAndSavesOnQuit) {
    // Must be stored before the scene loads, since the slider takes its opening position from it:
    // 1.5 / 2 = 0.75.
    engine.prefs().setFloat("Sensitivity", 1.5f);
    eng::Slider* slider = nullptr;
    engine.scenes().addScene("Settings", [&](eng::Scene& s) {
        eng::GameObject& o = s.createObject("Sensitivity");
        slider = &o.addComponent<eng::Slider>();
        o.addComponent<sensitivity>()._sensitivity = slider;
    });
    engine.scenes().load("Settings");
    engine.flush();
    frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f); // opens at the stored choice
    slider->setValue(0.2f);
    frames(1);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("Sensitivity"), 0.4f);
    engine.notifyAppQuit();
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("Sensitivity"), 0.4f);
}

} // namespace
