#include "AudioTestClips.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#ifdef ENG_AUDIO_HAS_SDL
#include "platform/audio/SdlAudioBackend.h"
#endif

namespace {

using eng::VoiceState;

TEST(SilentAudioBackend, AdvancesVoicesByRealTimeAndRecordsStarts) {
    eng::Mixer m(1000);
    eng::SilentAudioBackend silent;
    silent.start(m);
    eng::VoiceParams shot;
    shot.oneShot = true;
    shot.volumeScale = 0.5f;
    auto id = m.play(test::constantClip(0.8f, 1000, 1000), shot); // one second

    for (int i = 0; i < 30; ++i)
        silent.update(1.0f / 60.0f);
    EXPECT_EQ(silent.framesMixed(), 500); // fractions of a frame carry over between updates
    EXPECT_NEAR(m.time(id), 0.5, 1e-9);
    EXPECT_EQ(silent.lastPeak(), 0.0f); // nobody asked for the samples
    EXPECT_TRUE(silent.lastBlock().empty());
    silent.setMixing(true);
    silent.update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(silent.lastPeak(), 0.4f);
    silent.update(0.6f);
    EXPECT_EQ(m.state(id), VoiceState::Stopped);

    ASSERT_EQ(silent.starts().size(), 1u);
    EXPECT_EQ(silent.starts()[0].clipName, "constant");
    EXPECT_TRUE(silent.starts()[0].params.oneShot);
    EXPECT_FLOAT_EQ(silent.starts()[0].params.volumeScale, 0.5f);
    silent.stop();
}

// Moving voices on without mixing must leave them exactly where mixing would: same position,
// same end, same wrap of a loop, pitch and clip rate included.
TEST(SilentAudioBackend, AdvancingWithoutSamplesMatchesMixing) {
    eng::Mixer mixed(48000), advanced(48000);
    eng::SilentAudioBackend a, b;
    a.start(mixed);
    a.setMixing(true);
    b.start(advanced);
    std::vector<std::pair<eng::VoiceId, eng::VoiceId>> ids;
    for (auto [pitch, loop] : {std::pair{1.0f, false}, {1.37f, true}, {0.61f, false}}) {
        eng::VoiceParams p;
        p.pitch = pitch;
        p.loop = loop;
        auto clip = test::rampClip(7001, 44100);
        ids.emplace_back(mixed.play(clip, p), advanced.play(clip, p));
    }
    for (long frames : {1L, 333L, 4096L, 2500L, 9000L}) {
        a.advanceFrames(frames);
        b.advanceFrames(frames);
        for (auto [x, y] : ids) {
            EXPECT_EQ(mixed.state(x), advanced.state(y)) << frames;
            EXPECT_NEAR(mixed.time(x), advanced.time(y), 1e-9) << frames;
        }
    }
    EXPECT_EQ(advanced.state(ids[1].second), VoiceState::Playing); // the loop goes on
    EXPECT_EQ(advanced.state(ids[0].second), VoiceState::Stopped);
}

#ifdef ENG_AUDIO_HAS_SDL

// Waits until the device thread has moved the voice on; the device pulls in real time.
bool pulled(eng::Mixer& m, eng::VoiceId id) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until) {
        if (m.time(id) > 0.0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// On a machine without a sound card this is the dummy fall-back; with one, the real device.
TEST(SdlAudioBackend, OpensTheDefaultDeviceOrTheDummyDriver) {
    eng::LogCapture log;
    eng::Mixer m;
    auto id = m.play(test::constantClip(0.1f, 48000), {});
    eng::SdlAudioBackend sdl;
    sdl.start(m);
    EXPECT_EQ(log.count("Audio:"), 1);
    EXPECT_TRUE(sdl.deviceOpen());
    if (sdl.fellBack()) {
        EXPECT_EQ(sdl.driver(), "dummy");
        EXPECT_TRUE(log.contains("using the dummy driver"));
    }
    EXPECT_TRUE(pulled(m, id));
    sdl.stop();
    EXPECT_FALSE(sdl.deviceOpen());
}

TEST(SdlAudioBackend, DriverThatCannotOpenFallsBackToDummyEveryTime) {
    ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
    eng::Mixer m;
    eng::SdlAudioBackend sdl;
    for (int round = 0; round < 2; ++round) { // the fall-back must not stick past stop()
        eng::LogCapture log;
        auto id = m.play(test::constantClip(0.1f, 48000), {});
        sdl.start(m);
        EXPECT_TRUE(sdl.fellBack());
        EXPECT_EQ(sdl.driver(), "dummy");
        EXPECT_EQ(sdl.name(), "sdl:dummy");
        EXPECT_EQ(log.count("using the dummy driver"), 1);
        EXPECT_TRUE(pulled(m, id));
        sdl.stop();
        m.stop(id);
    }
}

#endif

} // namespace
