#pragma once
// Plays the mixer on the default sound device through SDL. Without a device (servers, CI) it
// falls back to SDL's dummy driver, which still pulls frames in real time; if even that fails,
// it moves the voices on itself like the silent backend. It is never fatal. The fall-back opens
// on a thread of its own, so a machine without a sound card does not wait for it.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace app {

class SdlAudioBackend : public eng::AudioBackend {
  public:
    /// Device buffer length in frames; about 21 ms at 48 kHz.
    static constexpr int kBufferFrames = 1024;

    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /// Opens the default device and starts pulling, or starts opening the dummy driver; logs one
    /// line.
    void start(eng::Mixer& mixer) override;
    /// Closes the device and the audio subsystem it opened.
    void stop() override;
    /// Moves the voices on only when no SDL output could be opened at all; takes the fall-back's
    /// outcome once it is known.
    void update(float realSeconds) override;
    std::string name() const override { return "sdl:" + driver_; }

    /// SDL driver in use ("alsa", "pulseaudio", "dummy"); empty when none could be opened.
    const std::string& driver() const { return driver_; }
    /// True when the default device failed and the dummy driver took its place.
    bool fellBack() const { return fellBack_; }
    /// True while an SDL device pulls frames; waits for a fall-back still opening.
    bool deviceOpen();

  private:
    /// Starts the audio subsystem and opens the device; on failure the subsystem stays up.
    bool open(eng::Mixer& mixer, std::string& error);
    void quitSubsystem();
    /// Joins the fall-back's opener, if any, and goes silent when it found no output either.
    void finishOpening();
    static void callback(void* user, std::uint8_t* stream, int bytes);

    eng::Mixer* mixer_ = nullptr;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    bool hintSet_ = false;
    bool fellBack_ = false;
    std::string driver_;
    std::string deviceError_; // why the default device did not open
    std::string dummyError_;  // why the dummy did not, written by the opener
    std::thread opener_;      // opens the fall-back; owns device_ and subsystem_ while it runs
    std::atomic<bool> opening_{false};
    std::unique_ptr<eng::SilentAudioBackend> pump_; // only when SDL gave no output at all
};

} // namespace app
