#pragma once
// The game's own build list on an engine set up the way the hosts set it up (silent audio,
// physics, screen widgets, input), stepped the way the headless host steps it: the ad
// simulation's frame start, the game's frame unless a full-screen ad covers it, its frame end.

#include "content/Game.h"
#include "levelplay/LoadingSlot.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "support/SlotsFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace contenttest {

class ContentFixture : public test::SlotsFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ContentFixture() {
        eng::AudioSystem::install(engine);
        eng::PhysicsWorld::of(engine);
        eng::UiSystem::install(engine);
        eng::Input::install(engine);
        engine.setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        content::registerScenes(engine);
    }

    eng::adsdk::AdSimulation& ads() { return eng::adsdk::AdSimulation::of(engine); }

    /// Loads a scene of the build list now, as a host's start does.
    void enter(const std::string& scene) {
        ASSERT_TRUE(engine.scenes().load(scene));
        engine.flush();
    }
    /// Runs host frames of 1/60 s.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            const double t = static_cast<double>(frame_++) * kFrame;
            ads().beginFrame(t);
            if (!ads().suspendsGame()) engine.frame(kFrame);
            ads().endFrame(t);
        }
    }
    /// Runs frames until `done` holds, at most `maxFrames`; the frames it took, or -1.
    int runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            run(1);
        }
        return done() ? maxFrames : -1;
    }
    /// Frames until the active scene is `scene`, at most `maxFrames`; -1 if it never is.
    int framesUntilScene(const std::string& scene, int maxFrames) {
        return runUntil([&] { return engine.scenes().activeName() == scene; }, maxFrames);
    }

    /// The object of that name in the loaded scenes, active or not; nullptr if none.
    eng::GameObject* object(const std::string& name) const {
        for (eng::GameObject* o : engine.allObjects())
            if (o->name() == name && !o->destroying()) return o;
        return nullptr;
    }
    eng::Button* button(const std::string& name) const {
        eng::GameObject* o = object(name);
        return o ? o->getComponent<eng::Button>() : nullptr;
    }
    /// Clicks a button by name as the input scripts do.
    void click(const std::string& name) {
        eng::UiCommandResult result = eng::UiSystem::find(engine)->click(name);
        ASSERT_TRUE(result.ok) << name << ": " << result.reason;
    }

    eng::Engine engine;
    std::vector<std::string> opened;

  private:
    long frame_ = 0;
};

} // namespace contenttest
