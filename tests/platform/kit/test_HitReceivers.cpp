// Hit receivers: damage and dead index of body and head hits, sounds and decay effects.

#include "KitFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/kit/Hit_Body.h"
#include "platform/kit/Hit_Head.h"
#include "platform/kit/Status.h"
#include "platform/physics/SphereCollider.h"

#include <set>

namespace {

using eng::Vec3;
using test::KitFixture;

// 800 mono samples at 8000 Hz make a clip of 0.1 s.
eng::AudioClipPtr clip(const char* name) {
    return eng::AudioClip::fromSamples(name, 8000, 1, std::vector<float>(800, 0.5f));
}

class HitReceivers : public KitFixture {
  protected:
    /// A soldier: a Status on the root and a receiver of type R on a "Head" child with a
    /// sphere collider at (0, 2, 10). Dead bodies 0–2 are templates named by their index.
    template <class R> R& soldier(int hp) {
        auto& root = engine.createObject("Soldier");
        root.transform().setPosition({0, 0, 10});
        auto& status = root.addComponent<eng::Status>();
        status.HP = hp;
        for (int i = 0; i < 3; ++i)
            status.DeadBodies.push_back(eng::Template("dead" + std::to_string(i), {}));
        auto& part = root.createChild("Head");
        part.transform().setLocalPosition({0, 2, 0});
        part.addComponent<eng::SphereCollider>().setRadius(0.3f);
        // The receiver goes on last, when the part already hangs below the root that it takes as
        // its RootObject by default.
        return part.addComponent<R>();
    }
    /// The ray-cast hit of a shot along +z at height 2.
    eng::RaycastHit shotAtHead() {
        auto hit = physics->raycast({0, 2, 0}, {0, 0, 1}, 50.0f);
        EXPECT_TRUE(hit.has_value());
        // A miss is recorded as a failure, yet the test goes on with an empty hit instead of
        // reading a missing value.
        return hit.value_or(eng::RaycastHit{});
    }
    /// The index of the dead body that replaced the soldier, or -1.
    int deadIndexSpawned() const {
        // Gives the lowest index present, so bodies left from an earlier kill must be gone before
        // the next one is read.
        for (int i = 0; i < 3; ++i)
            if (countNamed("dead" + std::to_string(i)) > 0) return i;
        return -1;
    }
};

TEST_F(HitReceivers, BodyAndHeadDamageWithTheDefaultBullet) {
    struct Case {
        bool head;
        int hpLeft;
    };
    // The default bullet does 10 damage: a body hit leaves 90 of 100, while a head hit counts
    // three times and leaves 70.
    for (Case k : {Case{false, 90}, Case{true, 70}}) {
        SCOPED_TRACE(k.head ? "head" : "body");
        // The two branches have different pointer types, so one is cast to the shared base to give
        // the conditional a common type.
        eng::AS_BulletHiter* r =
            k.head ? static_cast<eng::AS_BulletHiter*>(&soldier<eng::Hit_Head>(100))
                   : &soldier<eng::Hit_Body>(100);
        auto& status = *r->RootObject->getComponent<eng::Status>();
        auto& bullet = bulletAt({0, 2, 0});
        r->OnHit(shotAtHead(), bullet);
        EXPECT_EQ(status.HP, k.hpLeft);
        EXPECT_EQ(status.Velocity, Vec3(0, 0, 3000));
        // Both soldiers stand at the same spot, so the first must be flushed away before the next
        // ray is cast.
        engine.destroy(r->RootObject->transform().root().gameObject());
        engine.destroy(bullet.gameObject());
        engine.flush();
    }
}

TEST_F(HitReceivers, KillingHitsChooseTheirDeadBody) {
    // A head kill always asks for body 2; body kills draw 0 or 1.
    for (int i = 0; i < 3; ++i) {
        // One head hit takes 3 × 10 = 30, which brings HP to exactly 0, and that already counts as
        // dead.
        auto& head = soldier<eng::Hit_Head>(30);
        head.OnHit(shotAtHead(), bulletAt({0, 2, 0}));
        EXPECT_EQ(deadIndexSpawned(), 2);
        frames(1);
        runFor(5.1f); // the dead body goes after 5 s
        EXPECT_EQ(deadIndexSpawned(), -1);
    }
    std::set<int> seen;
    // Should both bodies be equally likely, 24 kills miss one of them about once in 8 million
    // runs.
    for (int i = 0; i < 24; ++i) {
        auto& body = soldier<eng::Hit_Body>(10);
        body.OnHit(shotAtHead(), bulletAt({0, 2, 0}));
        seen.insert(deadIndexSpawned());
        // Removes the dead bodies along with all else; a leftover dead0 would hide a later dead1
        // from deadIndexSpawned.
        for (eng::GameObject* o : engine.allObjects())
            engine.destroy(*o);
        engine.flush();
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(HitReceivers, RootObjectDefaultsToTheHierarchyRoot) {
    auto& head = soldier<eng::Hit_Head>(100);
    EXPECT_EQ(head.RootObject.get(), &head.transform().root().gameObject());
    EXPECT_FLOAT_EQ(head.DecayDuration, 10.0f);

    // A receiver set to another root damages that one.
    auto& other = engine.createObject("Other");
    auto& otherStatus = other.addComponent<eng::Status>();
    eng::Hit_Body* body = nullptr;
    {
        // The scope holds back the component's start-up, so RootObject is set before the default
        // to the hierarchy root would be filled in.
        eng::Engine::BuildScope scope(engine);
        auto& o = engine.createObject("Plate");
        o.transform().setPosition({0, 2, 20});
        body = &o.addComponent<eng::Hit_Body>();
        body->RootObject = &other;
    }
    EXPECT_EQ(body->RootObject.get(), &other);
    // The plate has no collider, so the ray really meets the soldier's head. Damage still follows
    // the receiver's own RootObject and takes 10 from the other Status, which starts at 100.
    body->OnHit(shotAtHead(), bulletAt({0, 2, 0}));
    EXPECT_EQ(otherStatus.HP, 90);
}

TEST_F(HitReceivers, HitLeavesSoundAndDecayEvenWithoutAHolder) {
    auto& part = engine.createObject("Helmet");
    part.transform().setPosition({0, 2, 10});
    part.addComponent<eng::SphereCollider>().setRadius(0.3f);
    auto& head = part.addComponent<eng::Hit_Head>();
    head.Sounds = {clip("hit-a")};
    head.DecayFX = eng::Template("Blood", {});

    // The bullet flies diagonally while the ray runs along +z, so the effect's direction can be
    // traced to the bullet and not to the ray.
    auto& bullet = bulletAt({0, 2, 0}, glm::normalize(Vec3(1, 0, 1)));
    eng::RaycastHit hit = shotAtHead();
    head.OnHit(hit, bullet);

    eng::GameObject* sound = engine.find(eng::AS_BulletHiter::kSoundObjectName);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->transform().position(), hit.point);
    auto* silent = eng::AudioSystem::of(engine).silentBackend();
    ASSERT_NE(silent, nullptr);
    ASSERT_EQ(silent->starts().size(), 1u);
    EXPECT_EQ(silent->starts()[0].clipName, "hit-a");

    eng::GameObject* fx = engine.find("Blood");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform().position(), hit.point);
    // The effect points along the bullet's flight, tipped down by 0.2 and normalised again:
    // (0.707, -0.2, 0.707) becomes about (0.693, -0.196, 0.693).
    Vec3 aim = glm::normalize(glm::normalize(Vec3(1, 0, 1)) - Vec3(0, 0.2f, 0));
    EXPECT_NEAR(glm::dot(fx->transform().forward(), aim), 1.0f, 1e-4f);

    // The sound object is gone by 3.1 s, while the blood lasts for the default DecayDuration of 10
    // s and is checked again at 10.1 s.
    runFor(3.1f);
    EXPECT_EQ(countNamed(eng::AS_BulletHiter::kSoundObjectName), 0);
    EXPECT_EQ(countNamed("Blood"), 1);
    runFor(7.0f);
    EXPECT_EQ(countNamed("Blood"), 0);
}

TEST_F(HitReceivers, NoSoundsMeansNoSoundObject) {
    auto& body = soldier<eng::Hit_Body>(100);
    body.OnHit(shotAtHead(), bulletAt({0, 2, 0}));
    // A list holding just a null clip must act like an empty one: no sound object, but the damage
    // still counts, so two hits leave 80.
    body.Sounds = {nullptr};
    body.OnHit(shotAtHead(), bulletAt({0, 2, 0}));
    EXPECT_EQ(countNamed(eng::AS_BulletHiter::kSoundObjectName), 0);
    EXPECT_EQ(body.RootObject->getComponent<eng::Status>()->HP, 80);
}

} // namespace
