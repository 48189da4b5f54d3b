#include "app/SdlAudioBackend.h"
#include "platform/audio/AudioTestClips.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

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
    app::SdlAudioBackend sdl;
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
    app::SdlAudioBackend sdl;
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

} // namespace
