// The damage holder: hit points, the swap for a dead body, and death being final.

#include "KitFixture.h"
#include "platform/kit/ActionCamera.h"
#include "platform/kit/Status.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using eng::Vec3;
using test::KitFixture;

// A ragdoll: root "Ragdoll" with a body, a child "Spine" and a grandchild "Head", each with
// a collider and a body of its own.
eng::Template ragdoll() {
    return eng::Template("Ragdoll", [](eng::GameObject& root) {
        root.addComponent<eng::BoxCollider>();
        root.addComponent<eng::Rigidbody>().setMass(5.0f);
        auto& spine = root.createChild("Spine");
        spine.transform().setLocalPosition({0, 1, 0});
        spine.addComponent<eng::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
        spine.addComponent<eng::Rigidbody>().setMass(5.0f);
        auto& head = spine.createChild("Head");
        head.transform().setLocalPosition({0, 1, 0});
        head.addComponent<eng::BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
        head.addComponent<eng::Rigidbody>().setMass(5.0f);
        root.createChild("Extra"); // a part the character does not have keeps its own pose
    });
}

class StatusTest : public KitFixture {
  protected:
    StatusTest() {
        physics->setGravity(Vec3(0.0f)); // keep the parts where the pose put them
        auto& root = engine.createObject("Soldier");
        root.transform().setPosition({3, 0, 10});
        root.transform().setRotation(eng::math::euler(0, 90, 0));
        status = &root.addComponent<eng::Status>();
        status->HP = 50;
        status->DeadBodies = {ragdoll()};
        auto& spine = root.createChild("Spine");
        spine.transform().setLocalPosition({0, 1.2f, 0});
        spine.transform().setLocalRotation(eng::math::euler(30, 0, 0));
        auto& head = spine.createChild("Head");
        head.transform().setLocalPosition({0, 0.8f, 0.1f});
        root.addComponent<eng::BoxCollider>();
    }
    eng::Status* status = nullptr;
};

TEST_F(StatusTest, DamageAboveZeroOnlyCounts) {
    status->ApplyDamage(30, {0, 0, 5}, 0);
    EXPECT_EQ(status->HP, 20);
    EXPECT_EQ(status->Velocity, Vec3(0, 0, 5));
    EXPECT_EQ(status->deadBody(), nullptr);
    EXPECT_TRUE(status->gameObject().activeSelf());
}

TEST_F(StatusTest, DeathSwapsInTheRagdollPosedLikeTheCharacter) {
    eng::GameObject& soldier = status->gameObject();
    const Vec3 spinePos = soldier.findPath("Spine")->transform().position();
    const Vec3 headPos = soldier.findPath("Spine/Head")->transform().position();
    const eng::Quat spineRot = soldier.findPath("Spine")->transform().rotation();

    Vec3 push(3000, 0, 0);
    status->ApplyDamage(60, push, 0);
    EXPECT_EQ(status->HP, -10);
    eng::GameObject* dead = status->deadBody();
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->name(), "Ragdoll");
    EXPECT_EQ(dead->transform().position(), Vec3(3, 0, 10));
    EXPECT_NEAR(eng::math::angle(dead->transform().rotation(), soldier.transform().rotation()),
                0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(dead->findPath("Spine")->transform().position(), spinePos), 0.0f,
                1e-5f);
    EXPECT_NEAR(glm::distance(dead->findPath("Spine/Head")->transform().position(), headPos), 0.0f,
                1e-5f);
    EXPECT_NEAR(eng::math::angle(dead->findPath("Spine")->transform().rotation(), spineRot), 0.0f,
                1e-3f);
    // The holder is out of the world at once and gone at the end of the frame.
    EXPECT_FALSE(soldier.activeInHierarchy());
    auto hits = physics->raycastAll({3, 0.2f, 0}, {0, 0, 1}, 20.0f);
    ASSERT_FALSE(hits.empty());
    for (const eng::RaycastHit& h : hits)
        EXPECT_NE(&h.gameObject(), &soldier);
    eng::Handle<eng::GameObject> gone(&soldier);
    frames(3); // a physics step has run
    EXPECT_FALSE(gone);

    // Every part took the push: 3000 N for a step on 5 kg is 12 units/s along x.
    for (eng::Rigidbody* part : dead->getComponentsInChildren<eng::Rigidbody>())
        EXPECT_NEAR(part->velocity().x, 12.0f, 0.5f) << part->gameObject().name();

    eng::Handle<eng::GameObject> deadBody(dead);
    runFor(5.1f);
    EXPECT_FALSE(deadBody); // the holder went long ago; its dead body after 5 s
}

TEST_F(StatusTest, DeathIsFinalAndAMissingBodyLeavesTheHolder) {
    status->ApplyDamage(50, {0, 0, 1}, 3); // no body 3: dead, but nothing to swap in
    EXPECT_EQ(status->HP, 0);
    EXPECT_EQ(status->deadBody(), nullptr);
    status->ApplyDamage(50, {0, 0, 9}, 0);
    EXPECT_EQ(status->HP, 0);
    EXPECT_EQ(status->Velocity, Vec3(0, 0, 1));
    EXPECT_EQ(status->deadBody(), nullptr);
    frames(1);
    EXPECT_TRUE(status->gameObject().activeInHierarchy());
    status->ApplyDamage(10, {0, 0, 1}, -1);
    EXPECT_EQ(status->HP, 0);
}

} // namespace
