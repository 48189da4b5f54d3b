#pragma once
// Plays the mixer on the default sound device through SDL. Without a device (servers, CI) it
// falls back to SDL's dummy driver, which still pulls frames in real time; if even that fails,
// it moves the voices on itself like the silent backend. It is never fatal.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"

#include <cstdint>
#include <memory>
#include <string>

namespace app {

class SdlAudioBackend : public eng::AudioBackend {
  public:
    /// Device buffer length in frames; about 21 ms at 48 kHz.
    static constexpr int kBufferFrames = 1024;

    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /// Opens the default device (or the dummy driver) and starts pulling; logs one line.
    void start(eng::Mixer& mixer) override;
    /// Closes the device and the audio subsystem it opened.
    void stop() override;
    /// Moves the voices on only when no SDL output could be opened at all.
    void update(float realSeconds) override;
    std::string name() const override { return "sdl:" + driver_; }

    /// SDL driver in use ("alsa", "pulseaudio", "dummy"); empty when none could be opened.
    const std::string& driver() const { return driver_; }
    /// True when the default device failed and the dummy driver took its place.
    bool fellBack() const { return fellBack_; }
    /// True while an SDL device pulls frames.
    bool deviceOpen() const { return device_ != 0; }

  private:
    bool open(eng::Mixer& mixer, std::string& error);
    static void callback(void* user, std::uint8_t* stream, int bytes);

    eng::Mixer* mixer_ = nullptr;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    bool hintSet_ = false;
    bool fellBack_ = false;
    std::string driver_;
    std::unique_ptr<eng::SilentAudioBackend> pump_; // only when SDL gave no output at all
};

} // namespace app
