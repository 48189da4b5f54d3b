// Rigid bodies: falling, resting, pushes in each force mode, and what they carry along.

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using eng::ForceMode;
using eng::Vec3;
using test::PhysicsFixture;

class Bodies : public PhysicsFixture {
  protected:
    /// A free box body of edge 1 at `position`.
    eng::Rigidbody& bodyAt(const Vec3& position, bool gravity = true) {
        auto& o = engine.createObject("body");
        o.transform().setPosition(position);
        o.addComponent<eng::BoxCollider>();
        auto& b = o.addComponent<eng::Rigidbody>();
        b.setUseGravity(gravity);
        return b;
    }
};

TEST_F(Bodies, DroppedBodyComesToRestOnTheGround) {
    engine.createObject("ground").addComponent<eng::GroundCollider>();
    auto& body = bodyAt({0, 5, 0});
    body.transform().setRotation(eng::math::euler(10, 20, 30));
    frames(30); // half a second: falling, written back to the transform
    EXPECT_LT(body.transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f + 0.2f);
    EXPECT_LT(body.velocity().y, -3.0f);
    frames(300);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
    EXPECT_TRUE(body.isSleeping());
    // It lies flat on a face: its up axis is one of the box's axes.
    Vec3 up = glm::abs(body.transform().rotation() * eng::kVecUp);
    EXPECT_NEAR(std::max({up.x, up.y, up.z}), 1.0f, 0.01f);
}

TEST_F(Bodies, SceneryMovedByCodeCatchesABodyWhereItNowIs) {
    auto& ledge = box("ledge", {20, 0, 0}, {4, 1, 4});
    frames(2);
    ledge.transform().setPosition({0, 0, 0}); // the step sees it only as the world's sync does
    auto& body = bodyAt({0, 3, 0});
    frames(120);
    EXPECT_NEAR(body.transform().position().y, 1.0f, 0.03f);
}

TEST_F(Bodies, ForceModesChangeTheVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float mass;
        float expected; // units/s after one step
    };
    // The bullet's push: 3000 per unit of direction as a force, one step of 0.02 s.
    const Case cases[] = {{ForceMode::Force, 1.0f, 60.0f},
                          {ForceMode::Force, 4.0f, 15.0f},
                          {ForceMode::Impulse, 4.0f, 750.0f},
                          {ForceMode::Acceleration, 4.0f, 60.0f},
                          {ForceMode::VelocityChange, 4.0f, 3000.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.mode));
        auto& body = bodyAt({0, 0, 0}, false);
        body.setMass(k.mass);
        Vec3 dir = glm::normalize(Vec3(1, 0, 1));
        body.addForce(dir * 3000.0f, k.mode);
        physics->step(0.02f);
        EXPECT_NEAR(glm::dot(body.velocity(), dir), k.expected, k.expected * 1e-3f);
        EXPECT_NEAR(glm::length(body.velocity() - dir * glm::dot(body.velocity(), dir)), 0.0f,
                    1e-3f);
        // The force was spent in that step: the speed holds without drag.
        physics->step(0.02f);
        EXPECT_NEAR(glm::dot(body.velocity(), dir), k.expected, k.expected * 1e-3f);
        engine.destroy(body.gameObject());
        engine.flush();
    }
}

TEST_F(Bodies, PushedBodyMovesAlongThePushAndDragSlowsIt) {
    auto& body = bodyAt({0, 10, 0}, false);
    body.setDrag(1.0f);
    body.addForce({0, 0, 50}, ForceMode::VelocityChange);
    frames(60); // one second
    EXPECT_NEAR(body.velocity().z, 50.0f * std::exp(-1.0f), 0.5f);
    EXPECT_GT(body.transform().position().z, 25.0f);
    EXPECT_NEAR(body.transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body.transform().position().y, 10.0f, 1e-4f);
}

TEST_F(Bodies, TorqueTurnsUnlessRotationIsFrozen) {
    auto& free = bodyAt({0, 0, 0}, false);
    auto& frozen = bodyAt({5, 0, 0}, false);
    frozen.setFreezeRotation(true);
    for (auto* b : {&free, &frozen})
        b->addTorque({0, 10, 0}, ForceMode::Impulse);
    frames(6);
    EXPECT_GT(free.angularVelocity().y, 1.0f);
    EXPECT_GT(eng::math::angle(free.transform().rotation(), eng::kQuatIdentity), 5.0f);
    EXPECT_EQ(frozen.angularVelocity(), Vec3(0.0f));
    EXPECT_NEAR(eng::math::angle(frozen.transform().rotation(), eng::kQuatIdentity), 0.0f, 1e-3f);
}

TEST_F(Bodies, SettingsGivenBeforeTheBodyEntersTheWorldHold) {
    // Built inside a template scope the body joins the world only when the scope ends.
    eng::Rigidbody* body = nullptr;
    {
        eng::Engine::BuildScope scope(engine);
        auto& o = engine.createObject("shell");
        o.addComponent<eng::SphereCollider>().setRadius(0.1f);
        body = &o.addComponent<eng::Rigidbody>();
        body->setUseGravity(false);
        body->setVelocity({1, 0, 0});
        body->addForce({0, 0, 100}); // one step's worth: 2 units/s
        EXPECT_EQ(physics->bodyCount(), 0u);
    }
    EXPECT_EQ(physics->bodyCount(), 1u);
    physics->step(0.02f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().z, 2.0f, 1e-4f);
}

TEST_F(Bodies, BodyWithoutCollidersFliesButTouchesNothing) {
    engine.createObject("ground").addComponent<eng::GroundCollider>();
    auto& o = engine.createObject("bullet");
    o.transform().setPosition({0, 1, 0});
    auto& body = o.addComponent<eng::Rigidbody>();
    body.setVelocity({0, 0, 100});
    frames(30);
    EXPECT_LT(o.transform().position().y, 0.0f); // fell through: nothing to collide with
    EXPECT_NEAR(o.transform().position().z, 50.0f, 1.0f);
    // Nor is it struck.
    EXPECT_FALSE(physics->raycast(o.transform().position() + Vec3(0, 0, -5), {0, 0, 1}, 10.0f,
                                  eng::layerBit(0)));
}

TEST_F(Bodies, CollidersBelowABodyMoveWithItAndLeaveWhenItGoes) {
    auto& root = engine.createObject("crate");
    root.transform().setPosition({0, 0, 10});
    auto& lid = root.createChild("lid");
    lid.transform().setLocalPosition({0, 2, 0});
    auto& lidBox = lid.addComponent<eng::BoxCollider>();
    auto& body = root.addComponent<eng::Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity({10, 0, 0});
    frames(60);
    EXPECT_NEAR(lid.transform().position().x, 10.0f, 0.3f);
    auto hit = physics->raycast({lid.transform().position().x, 2, 0}, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &lidBox);
    EXPECT_EQ(hit->rigidbody, &body);

    // Without the body the lid stands alone where it is.
    body.setEnabled(false);
    EXPECT_EQ(lidBox.attachedRigidbody(), nullptr);
    EXPECT_TRUE(lidBox.inWorld());
    hit = physics->raycast({lid.transform().position().x, 2, 0}, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(Bodies, NestedBodiesEachFollowTheirOwnMotion) {
    // A ragdoll-like pair: the child part has its own body and must not be dragged by its
    // parent's written pose.
    auto& hips = engine.createObject("hips");
    hips.addComponent<eng::SphereCollider>();
    auto& hipsBody = hips.addComponent<eng::Rigidbody>();
    hipsBody.setUseGravity(false);
    auto& head = hips.createChild("head");
    head.transform().setLocalPosition({0, 0, 5});
    head.addComponent<eng::SphereCollider>();
    auto& headBody = head.addComponent<eng::Rigidbody>();
    headBody.setUseGravity(false);

    // A third part lies still: once it falls asleep its moving parent must not carry it off.
    auto& hand = hips.createChild("hand");
    hand.transform().setLocalPosition({0, 0, -5});
    hand.addComponent<eng::SphereCollider>();
    hand.addComponent<eng::Rigidbody>().setUseGravity(false);

    hipsBody.setVelocity({10, 0, 0});
    headBody.setVelocity({0, 10, 0});
    frames(30);
    EXPECT_NEAR(hips.transform().position().x, 5.0f, 0.3f);
    EXPECT_NEAR(head.transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(head.transform().position().y, 5.0f, 0.3f);
    frames(210);
    ASSERT_TRUE(hand.getComponent<eng::Rigidbody>()->isSleeping());
    EXPECT_GT(hips.transform().position().x, 35.0f);
    EXPECT_NEAR(glm::distance(hand.transform().position(), Vec3(0, 0, -5)), 0.0f, 1e-3f);
}

TEST_F(Bodies, CodeMovedBodiesJumpAndKinematicBodiesPush) {
    auto& body = bodyAt({0, 0, 0}, false);
    frames(1);
    body.transform().setPosition({0, 0, 50});
    frames(1);
    EXPECT_EQ(physics->raycast({0, 0, 45}, {0, 0, 1}, 10.0f)->rigidbody, &body);

    // A kinematic paddle driven by code shoves a resting ball.
    auto& ball = engine.createObject("ball");
    ball.transform().setPosition({0, 0, 100});
    ball.addComponent<eng::SphereCollider>();
    auto& ballBody = ball.addComponent<eng::Rigidbody>();
    ballBody.setUseGravity(false);
    auto& paddle = bodyAt({0, 0, 97}, false);
    paddle.setKinematic(true);
    for (int i = 0; i < 60; ++i) {
        paddle.transform().translate({0, 0, 0.1f});
        frames(1);
    }
    EXPECT_NEAR(paddle.transform().position().z, 103.0f, 1e-3f);
    EXPECT_GT(ball.transform().position().z, 103.0f);
}

TEST_F(Bodies, BadMassIsRefusedWithOneLine) {
    auto& body = bodyAt({0, 0, 0});
    eng::LogCapture log;
    body.setMass(0.0f);
    body.setMass(-2.0f);
    EXPECT_FLOAT_EQ(body.mass(), 1.0f);
    EXPECT_EQ(log.count("mass"), 2);
}

} // namespace
