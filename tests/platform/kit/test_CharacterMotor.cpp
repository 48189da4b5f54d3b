// The first-person motor: walking at its input, sprint, walls, jumps, and a rig without mover.

#include "KitFixture.h"
#include "platform/core/Log.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/GroundCollider.h"

namespace {

using eng::Vec3;
using test::KitFixture;

// The player's mover is centred one unit above its origin, so the origin sits at the feet and a
// grounded player reads y near 0.
class Motor : public KitFixture {
  protected:
    Motor() {
        engine.createObject("ground").addComponent<eng::GroundCollider>();
        auto& rig = engine.createObject("Player");
        rig.addComponent<eng::CharacterMover>().setCenter({0, 1, 0});
        motor = &rig.addComponent<eng::CharacterMotor>();
        frames(30); // settle on the ground
    }
    Vec3 at() const { return motor->transform().position(); }
    eng::CharacterMotor* motor = nullptr;
};

TEST_F(Motor, WalksAtItsInputAndSprints) {
    struct Case {
        Vec3 input;
        float boost;
        Vec3 speed; // units per second once at speed
    };
    // Full input gives 6 units per second: half input gives 3, an input of length 2 is cut to 1
    // and still gives 6, and a boost of 1.4 gives 8.4.
    const Case cases[] = {{{0, 0, 1}, 1.0f, {0, 0, 6}},
                          {{0.5f, 0, 0}, 1.0f, {3, 0, 0}},
                          {{2, 0, 0}, 1.0f, {6, 0, 0}}, // never faster than full input
                          {{0, 0, -1}, 1.4f, {0, 0, -8.4f}}};
    // The cases share one motor without a reset, so the 30 frames must also be enough to turn from
    // the previous velocity to the new one.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.speed.x + k.speed.z);
        motor->inputMoveDirection = k.input;
        motor->boostMults = k.boost;
        frames(30);
        EXPECT_NEAR(glm::distance(motor->velocity(), k.speed), 0.0f, 0.1f);
        EXPECT_TRUE(motor->grounded());
        EXPECT_NEAR(at().y, 0.0f, 0.03f);
    }
    motor->inputMoveDirection = Vec3(0.0f);
    frames(30);
    EXPECT_NEAR(glm::length(motor->velocity()), 0.0f, 1e-3f);
}

TEST_F(Motor, StopsAtAWallAndJumpsWhenOnTheGround) {
    auto& wall = engine.createObject("wall");
    wall.transform().setPosition({0, 1, 3});
    wall.addComponent<eng::BoxCollider>().setSize({10, 2, 1});
    motor->inputMoveDirection = {0, 0, 1};
    frames(90);
    // The wall is 1 deep around z = 3, so its near face is at 2.5, and the mover stops half a unit
    // before it. Unhindered, 90 frames at 6 units per second would carry it about 9 units.
    EXPECT_NEAR(at().z, 2.5f - 0.5f, 0.05f);
    EXPECT_NEAR(motor->velocity().z, 0.0f, 0.05f);

    motor->inputMoveDirection = Vec3(0.0f);
    motor->inputJump = true;
    frames(12);
    // Cleared in mid-air, so the 90 frames that follow cover just the fall and the landing.
    motor->inputJump = false;
    EXPECT_GT(at().y, 0.5f);
    EXPECT_FALSE(motor->grounded());
    frames(90);
    EXPECT_TRUE(motor->grounded());
    EXPECT_NEAR(at().y, 0.0f, 0.03f);
}

TEST_F(Motor, RigWithoutMoverStaysPutWithOneLine) {
    eng::LogCapture log;
    auto& rig = engine.createObject("Bare");
    auto& bare = rig.addComponent<eng::CharacterMotor>();
    bare.inputMoveDirection = {0, 0, 1};
    frames(30);
    EXPECT_EQ(rig.transform().position(), Vec3(0.0f));
    EXPECT_EQ(bare.velocity(), Vec3(0.0f));
    // The motor ran for 30 frames, so a count of one shows that the message is not repeated each
    // frame.
    EXPECT_EQ(log.count("has no CharacterMover"), 1);
}

} // namespace
