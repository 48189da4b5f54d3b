// The character mover: walking, falling, walls, slopes and its enabled flag.

#include "PhysicsFixture.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/GroundCollider.h"

namespace {

using eng::CharacterMover;
using eng::Vec3;
using test::PhysicsFixture;

class Mover : public PhysicsFixture {
  protected:
    Mover() { engine.createObject("ground").addComponent<eng::GroundCollider>(); }
    /// A mover of height 2 whose object stands on its feet at `position`.
    CharacterMover& moverAt(const Vec3& position) {
        auto& o = engine.createObject("soldier");
        o.setTag("staticbody");
        o.transform().setPosition(position);
        auto& m = o.addComponent<CharacterMover>();
        m.setCenter({0, 1, 0});
        return m;
    }
    /// Calls simpleMove once a frame for n frames.
    void walk(CharacterMover& m, const Vec3& velocity, int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            m.simpleMove(velocity);
        }
    }
};

TEST_F(Mover, FallsToTheGroundAndWalksOnIt) {
    auto& m = moverAt({0, 3, 0});
    walk(m, Vec3(0.0f), 60);
    EXPECT_TRUE(m.isGrounded());
    EXPECT_NEAR(m.transform().position().y, 0.0f, 0.03f);

    walk(m, {0, 0, 4}, 60); // one second at 4 units/s
    EXPECT_NEAR(m.transform().position().z, 4.0f, 0.1f);
    EXPECT_NEAR(m.transform().position().y, 0.0f, 0.03f);
    EXPECT_TRUE(m.isGrounded());
    EXPECT_NEAR(m.velocity().z, 4.0f, 0.05f);
    EXPECT_EQ(m.collisionFlags() & CharacterMover::kSides, 0u);
}

TEST_F(Mover, StopsAtAWallAndSlidesAlongIt) {
    auto& m = moverAt({0, 0, 0});
    box("wall", {0, 1, 5}, {20, 2, 1}); // near face at z = 4.5
    walk(m, {0, 0, 5}, 120);
    float z = m.transform().position().z;
    EXPECT_LT(z, 4.5f - 0.5f + 0.01f);
    EXPECT_GT(z, 4.5f - 0.5f - 0.1f);
    EXPECT_NE(m.collisionFlags() & CharacterMover::kSides, 0u);
    EXPECT_NEAR(m.velocity().z, 0.0f, 0.05f);

    // Pushing into the wall at an angle slides along it.
    walk(m, {3, 0, 3}, 60);
    EXPECT_NEAR(m.transform().position().x, 3.0f, 0.15f);
    EXPECT_LT(m.transform().position().z, 4.01f);
}

TEST_F(Mover, MoveByADeltaIsBlockedByTheGroundAndSteepFaces) {
    auto& m = moverAt({0, 0, 0});
    frames(1);
    unsigned flags = m.move({0, -5, 0});
    EXPECT_NE(flags & CharacterMover::kBelow, 0u);
    EXPECT_NEAR(m.transform().position().y, 0.0f, 0.03f);

    // A 60-degree ramp is a wall to a mover with the 45-degree limit: it does not climb it.
    auto& ramp = box("ramp", {0, 0, 5}, {10, 1, 10});
    ramp.transform().setRotation(eng::math::euler(-60, 0, 0));
    physics->syncTransforms();
    for (int i = 0; i < 60; ++i)
        m.move({0, -0.05f, 0.1f});
    EXPECT_LT(m.transform().position().y, 0.6f);
}

TEST_F(Mover, DisabledMoverNeitherMovesNorIsStruck) {
    auto& m = moverAt({0, 0, 0});
    frames(1);
    auto hit = physics->raycast({0, 1, -10}, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &m);
    EXPECT_EQ(hit->collider->tag(), "staticbody");
    EXPECT_NEAR(hit->distance, 9.5f, 0.012f);

    m.setEnabled(false);
    EXPECT_FALSE(physics->raycast({0, 1, -10}, {0, 0, 1}, 20.0f));
    EXPECT_EQ(m.move({0, 0, 3}), CharacterMover::kNone);
    EXPECT_FALSE(m.simpleMove({0, 0, 3}));
    EXPECT_EQ(m.transform().position(), Vec3(0.0f));

    m.setEnabled(true);
    EXPECT_TRUE(physics->raycast({0, 1, -10}, {0, 0, 1}, 20.0f));
}

TEST_F(Mover, StartsFreeWhenPlacedInsideAWall) {
    box("wall", {0, 1, 0.6f}, {4, 2, 0.4f}); // overlaps the capsule by 0.3
    auto& m = moverAt({0, 0, 0});
    frames(1);
    m.move({0, 0, -0.01f});
    EXPECT_LT(m.transform().position().z, 0.4f - 0.5f + 0.01f);
}

} // namespace
