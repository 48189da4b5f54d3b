#pragma once
// An engine with an empty scene, for building models and playing their animations.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

namespace assettest {

class AssetFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine.scenes().addScene("Assets", nullptr);
        engine.scenes().load("Assets");
        engine.flush();
    }
    /// Runs frames until `seconds` have passed.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            engine.frame(kFrame);
    }
    eng::GameObject& make(const char* name) { return engine.createObject(name); }

    eng::Engine engine;
};

} // namespace assettest
