#pragma once
// A bare engine with the services the screens use (silent audio, input, overlay list), a build
// list whose scenes count how often they are built, and helpers that make named objects and
// the audio service.

#include "levelplay/Helper.h"
#include "levelplay/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/OverlayList.h"
#include "support/SlotsFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace menutest {

class MenuFixture : public test::SlotsFixture {
  protected:
    static constexpr float kFrame = 0.1f;

    void SetUp() override {
        audio = eng::AudioSystem::install(engine).silentBackend();
        input = &eng::Input::install(engine);
        overlay = &eng::OverlayList::install(engine);
        click = eng::AudioClip::generate("click", 8000, 0.05f, [](double) { return 0.1f; });
        music = eng::AudioClip::generate("music", 8000, 30.0f, [](double) { return 0.1f; });
    }

    /// Appends a scene to the build list; `build` fills it, and every build is counted.
    void addScene(const std::string& name, std::function<void(eng::Scene&)> build = {}) {
        engine.scenes().addScene(name, [this, name, build](eng::Scene& s) {
            ++builds[name];
            if (build) build(s);
        });
    }
    /// Loads a scene now and runs its first frame.
    void enter(const std::string& name) {
        engine.scenes().load(name);
        engine.flush();
        engine.frame(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
    /// Taps a key: down for one frame, up for the next.
    void tap(eng::Key key) {
        input->desktop().key(key, true);
        engine.frame(kFrame);
        input->desktop().key(key, false);
        engine.frame(kFrame);
    }

    eng::GameObject& make(eng::Scene& s, const std::string& name, bool active = true) {
        eng::GameObject& o = s.createObject(name);
        o.setActive(active);
        objects[name] = &o;
        return o;
    }
    eng::GameObject& obj(const std::string& name) { return *objects.at(name); }
    bool active(const std::string& name) { return obj(name).activeSelf(); }

    /// The audio service: a looping music source that plays on its first step, and effects.
    SoundManager& makeAudioService(eng::Scene& s) {
        eng::GameObject& o = make(s, "Sound");
        auto& bgm = o.addComponent<eng::AudioSource>();
        bgm.setClip(music);
        bgm.setLoop(true);
        auto& effects = o.addComponent<eng::AudioSource>();
        effects.setPlayOnAwake(false);
        auto& service = o.addComponent<SoundManager>();
        service.bgmAudioSource = &bgm;
        service.effectAudioSource = &effects;
        return service;
    }
    eng::AudioSource& bgm() { return *SoundManager::Instance->GetBGMAudioSource(); }

    /// Voices started for the clip named `clip` since the start.
    int started(const std::string& clip) const {
        int n = 0;
        for (const auto& s : audio->starts())
            n += s.clipName == clip ? 1 : 0;
        return n;
    }
    int clicks() const { return started("click"); }

    eng::Engine engine;
    eng::SilentAudioBackend* audio = nullptr;
    eng::Input* input = nullptr;
    eng::OverlayList* overlay = nullptr;
    eng::AudioClipPtr click;
    eng::AudioClipPtr music;
    std::map<std::string, int> builds;
    std::map<std::string, eng::Handle<eng::GameObject>> objects;
};

} // namespace menutest
