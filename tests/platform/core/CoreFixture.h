#pragma once
// A small engine with one test scene, stepped at 60 frames per second.

#include "platform/core/Engine.h"

#include <functional>
#include <gtest/gtest.h>

namespace test {

class CoreFixture : public ::testing::Test {
  protected:
    /// Loads a scene built by `build` as the active scene.
    void loadScene(std::function<void(eng::Scene&)> build, const std::string& name = "Test") {
        engine.scenes().addScene(name, std::move(build));
        engine.scenes().load(name);
        engine.flush();
    }
    /// Runs n frames of dt real seconds.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    eng::Engine engine;
};

} // namespace test
