// The bullet-time action camera: presets, the follow and hold, and its limits.

#include "KitFixture.h"
#include "platform/kit/ActionCamera.h"
#include "platform/kit/ActionPreset.h"
#include "platform/kit/Hit_Body.h"
#include "platform/kit/Hit_Head.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using eng::Vec3;
using test::KitFixture;

class ActionCameraTest : public KitFixture {
  protected:
    ActionCameraTest() {
        eng::Engine::BuildScope scope(engine); // as a scene builds: the lens exists at creation
        auto& rig = engine.createObject("ActionCam");
        action = &rig.addComponent<eng::ActionCamera>();
        rig.createChild("Lens").addComponent<eng::Camera>();
        preset = &rig.addComponent<eng::ActionPreset>();
        head = &engine.createObject("Head").addComponent<eng::Hit_Head>();
        body = &engine.createObject("Chest").addComponent<eng::Hit_Body>();
    }
    /// A flying bullet: a body at `from` moving along +z at `speed` without gravity.
    eng::GameObject& flyingBullet(const Vec3& from, float speed) {
        auto& b = bulletAt(from);
        auto& rb = b.gameObject().addComponent<eng::Rigidbody>();
        rb.setUseGravity(false);
        rb.setVelocity({0, 0, speed});
        return b.gameObject();
    }
    float timeScale() { return engine.time().timeScale; }

    eng::ActionCamera* action = nullptr;
    eng::ActionPreset* preset = nullptr;
    eng::Hit_Head* head = nullptr;
    eng::Hit_Body* body = nullptr;
};

// The lens keeps out of what stands between it and the bullet: a wall just behind the bullet's
// path pulls it in to the bullet's side; the bullet's own target does not push it away.
TEST_F(ActionCameraTest, TheLensNeverSitsInsideAWallOrABody) {
    auto& wall = engine.createObject("Wall");
    wall.transform().setPosition({0.0f, 1.0f, 10.5f});
    wall.addComponent<eng::BoxCollider>().setSize({10.0f, 10.0f, 0.5f});
    eng::GameObject& bullet = flyingBullet({0, 1, 0}, 100.0f);
    preset->Shoot(bullet);
    preset->FirstDetected(bullet, *head, {0, 1, 50});
    frames(6, 0.08f);
    const Vec3 b = bullet.transform().position();
    const Vec3 cam = action->transform().position();
    ASSERT_GT(b.z, 10.75f);
    EXPECT_GT(cam.z, 10.75f) << "the lens stays on the bullet's side of the wall";
    EXPECT_LT(cam.z, b.z);
    EXPECT_GT(glm::dot(action->transform().forward(), glm::normalize(b - cam)), 0.99f);
    // With nothing in the way it sits where the preset says.
    frames(6, 0.08f);
    EXPECT_NEAR(action->transform().position().z,
                bullet.transform().position().z - preset->followDistance, 1e-3f);
}

TEST_F(ActionCameraTest, PresetsAreChosenOnlyWhenEnabled) {
    EXPECT_EQ(action->GetPresets(), preset);
    EXPECT_EQ(eng::ActionCamera::find(engine), action);
    preset->setEnabled(false);
    EXPECT_EQ(action->GetPresets(), nullptr);
    auto& second = action->gameObject().createChild("Close").addComponent<eng::ActionPreset>();
    EXPECT_EQ(action->GetPresets(), &second);
    action->setEnabled(false);
    EXPECT_EQ(action->GetPresets(), nullptr);
    // The own camera stays off outside bullet time.
    ASSERT_NE(action->ownCamera(), nullptr);
    EXPECT_FALSE(action->ownCamera()->enabled());
}

TEST_F(ActionCameraTest, FollowsTheBulletHoldsOnTheImpactAndHandsBack) {
    eng::GameObject& bullet = flyingBullet({0, 1, 0}, 100.0f);
    preset->Shoot(bullet);
    EXPECT_FALSE(action->active());
    preset->FirstDetected(bullet, *head, {0, 1, 50});
    EXPECT_TRUE(action->following());
    EXPECT_FLOAT_EQ(timeScale(), 0.25f);
    EXPECT_TRUE(action->ownCamera()->enabled());
    EXPECT_FLOAT_EQ(action->ownCamera()->depth, action->drawDepth);

    frames(6, 0.08f); // at a quarter speed each frame is exactly one physics step
    // Behind, to the right of and a little above the bullet, looking at it.
    Vec3 b = bullet.transform().position();
    Vec3 cam = action->transform().position();
    EXPECT_NEAR(b.z, 12.0f, 1e-3f);
    EXPECT_NEAR(cam.z, b.z - preset->followDistance, 1e-3f);
    EXPECT_NEAR(cam.x, preset->sideOffset, 1e-3f);
    EXPECT_NEAR(cam.y, 1.0f + preset->heightOffset, 1e-3f);
    EXPECT_GT(glm::dot(action->transform().forward(), glm::normalize(b - cam)), 0.99f);

    preset->TargetHited(bullet, *head, {0, 1, 50});
    EXPECT_TRUE(action->active());
    EXPECT_FALSE(action->following());
    runFor(preset->holdSeconds + 0.05f);
    EXPECT_FALSE(action->active());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(action->ownCamera()->enabled());
}

TEST_F(ActionCameraTest, OnlyCaredForReceiversStartItAndAtMostOncePerCooldown) {
    eng::GameObject& bullet = flyingBullet({0, 1, 0}, 100.0f);
    preset->FirstDetected(bullet, *body, {0, 1, 50});
    EXPECT_FALSE(action->active()); // a body hit is not worth it by default
    preset->targets = eng::ActionPreset::Targets::AnyReceiver;
    preset->TargetDetected(bullet, *body, {0, 1, 50});
    EXPECT_TRUE(action->active());
    preset->OnBulletDestroy();
    EXPECT_FALSE(action->following());
    runFor(1.0f);
    ASSERT_FALSE(action->active());

    // Within 10 s of game time nothing starts again; afterwards it does.
    preset->FirstDetected(bullet, *head, {0, 1, 50});
    EXPECT_FALSE(action->active());
    runFor(9.7f);
    preset->TargetHited(bullet, *head, {0, 1, 50}); // an unannounced strike starts on the impact
    EXPECT_TRUE(action->active());
    EXPECT_FALSE(action->following());
    EXPECT_FLOAT_EQ(timeScale(), 0.25f);
}

TEST_F(ActionCameraTest, GivesUpAfterItsCapWhenTheBulletNeverEnds) {
    // A slow bullet whose target lies far away: only the cap ends the sequence.
    eng::GameObject& bullet = flyingBullet({0, 1, 0}, 1.0f);
    preset->FirstDetected(bullet, *head, {0, 1, 1000});
    runFor(2.4f);
    EXPECT_TRUE(action->following());
    EXPECT_FLOAT_EQ(timeScale(), 0.25f);
    runFor(0.15f);
    EXPECT_FALSE(action->active());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(ActionCameraTest, LeavesAPauseAlone) {
    eng::GameObject& bullet = flyingBullet({0, 1, 0}, 1.0f);
    engine.time().timeScale = 0.0f;
    preset->FirstDetected(bullet, *head, {0, 1, 1000});
    EXPECT_FALSE(action->active()); // nothing starts while paused

    engine.time().timeScale = 1.0f;
    preset->FirstDetected(bullet, *head, {0, 1, 1000});
    ASSERT_TRUE(action->active());
    engine.time().timeScale = 0.0f; // the game pauses mid-sequence
    Vec3 where = action->transform().position();
    runFor(3.0f);
    EXPECT_FALSE(action->active());
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(action->transform().position(), where);
}

TEST_F(ActionCameraTest, DeadBodyIsFramedAndRemovingTheCameraRestoresTime) {
    eng::GameObject& bullet = flyingBullet({0, 1, 0}, 100.0f);
    preset->FirstDetected(bullet, *head, {0, 1, 20});
    auto& corpse = engine.createObject("Corpse");
    corpse.transform().setPosition({4, 0, 20});
    action->focusOn(corpse);
    EXPECT_FALSE(action->following());
    frames(2);
    Vec3 toCorpse = glm::normalize(Vec3(4, 0, 20) - action->transform().position());
    EXPECT_GT(glm::dot(action->transform().forward(), toCorpse), 0.999f);

    action->gameObject().setActive(false);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(eng::ActionCamera::find(engine), nullptr); // and a scene without one has none
}

} // namespace
