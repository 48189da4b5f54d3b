#pragma once
// An engine with an empty active scene, its physics world and silent audio, and a stand-in
// bullet that the receivers can read.

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/kit/Projectile.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace test {

/// The parts of a bullet that the kit reads, with the game's default values.
class TestBullet : public eng::Component, public eng::Projectile {
    ENG_COMPONENT(TestBullet, eng::Component)
  public:
    eng::GameObject& projectileObject() const override { return gameObject(); }
    int projectileDamage() const override { return Damage; }
    float projectileHitForce() const override { return static_cast<float>(HitForce); }
    int Damage = 10;
    int HitForce = 3000;
};

class KitFixture : public ::testing::Test {
  protected:
    KitFixture() {
        engine.scenes().addScene("Kit", [](eng::Scene&) {});
        engine.scenes().load("Kit");
        engine.flush();
        physics = &eng::PhysicsWorld::of(engine);
        eng::AudioSystem::install(engine);
    }
    /// Runs n frames of dt real seconds.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    /// Runs frames until `seconds` of real time have passed.
    void runFor(float seconds, float dt = 1.0f / 60.0f) {
        frames(static_cast<int>(seconds / dt + 0.5f), dt);
    }
    /// A bullet object at `position` flying along `forward`.
    TestBullet& bulletAt(const eng::Vec3& position, const eng::Vec3& forward = eng::kVecForward) {
        auto& o = engine.createObject("Bullet");
        o.transform().setPosition(position);
        o.transform().setForward(forward);
        return o.addComponent<TestBullet>();
    }
    /// Number of active objects named `name`.
    int countNamed(const std::string& name) const {
        int n = 0;
        for (eng::GameObject* o : engine.allObjects())
            if (o->name() == name && !o->destroying()) ++n;
        return n;
    }

    eng::Engine engine;
    eng::PhysicsWorld* physics = nullptr;
};

} // namespace test
