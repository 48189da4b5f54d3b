#pragma once
// An engine with an empty scene, a component that records the operations animation calls, and
// a stand-in widget with animatable alpha and colour.

#include "platform/animation/Animatable.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace animtest {

class Recorder : public eng::Component {
    ENG_COMPONENT(Recorder, eng::Component)
  public:
    struct Call {
        std::string what;
        double scaledTime;
        double realTime;
    };
    static void bindMethods(eng::MethodBinder<Recorder>& b) {
        b.bind("Mark", &Recorder::Mark);
        b.bind("Halt", &Recorder::Halt);
    }
    /// Records the call with both clocks.
    void Mark(const std::string& what) {
        calls.push_back({what, engine().time().time, engine().time().realTime});
    }
    /// Runs the test's reaction (disabling the animator, swapping its controller...).
    void Halt() {
        Mark("Halt");
        if (onHalt) onHalt();
    }
    /// Names of the calls so far, in order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            out.push_back(c.what);
        return out;
    }
    std::vector<Call> calls;
    std::function<void()> onHalt;
};

class FakeWidget : public eng::Component, public eng::Animatable {
    ENG_COMPONENT(FakeWidget, eng::Component)
  public:
    bool setAnimatedFloat(std::string_view property, float value) override {
        if (property != eng::kAnimAlpha) return false;
        alpha = value;
        return true;
    }
    bool setAnimatedColor(std::string_view property, const eng::Vec4& rgba) override {
        if (property != eng::kAnimColor) return false;
        color = rgba;
        return true;
    }
    float alpha = -1.0f;
    eng::Vec4 color{-1.0f};
};

class AnimFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine.scenes().addScene("Anim", nullptr);
        engine.scenes().load("Anim");
        engine.flush();
    }
    /// Runs n frames of dt real seconds.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    /// Runs frames until `seconds` of real time have passed.
    void run(float seconds, float dt = kFrame) {
        frames(static_cast<int>(seconds / dt + 0.5f), dt);
    }
    /// One frame of `seconds`, however long.
    void longFrame(float seconds) {
        engine.time().maximumDeltaTime = seconds;
        engine.frame(seconds);
    }

    eng::Engine engine;
};

} // namespace animtest
