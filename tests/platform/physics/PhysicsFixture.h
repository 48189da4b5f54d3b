#pragma once
// An engine with an empty active scene and its physics world, stepped at 60 frames a second.

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace test {

class PhysicsFixture : public ::testing::Test {
  protected:
    PhysicsFixture() {
        engine.scenes().addScene("Physics", [](eng::Scene&) {});
        engine.scenes().load("Physics");
        engine.flush();
        physics = &eng::PhysicsWorld::of(engine);
    }
    /// Runs n frames of dt real seconds.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    /// A box collider object of `size` at `position`.
    eng::BoxCollider& box(const std::string& name, const eng::Vec3& position,
                          const eng::Vec3& size = eng::Vec3(1.0f), int layer = 0) {
        auto& o = engine.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(position);
        auto& c = o.addComponent<eng::BoxCollider>();
        c.setSize(size);
        return c;
    }

    eng::Engine engine;
    eng::PhysicsWorld* physics = nullptr;
};

} // namespace test
