#include "SdlAudioBackend.h"

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

#include <SDL.h>

namespace app {
namespace {
constexpr const char* kDummyDriver = "dummy";
}

SdlAudioBackend::~SdlAudioBackend() {
    stop();
}

void SdlAudioBackend::callback(void* user, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioBackend*>(user);
    int frames = bytes / static_cast<int>(sizeof(float) * eng::Mixer::kOutputChannels);
    self->mixer_->mix(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudioBackend::open(eng::Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(eng::Mixer::kOutputChannels);
    want.samples = static_cast<Uint16>(kBufferFrames);
    want.callback = &SdlAudioBackend::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to the device's own format, the mixer's stays fixed.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    return true;
}

void SdlAudioBackend::start(eng::Mixer& mixer) {
    stop();
    mixer_ = &mixer;
    std::string error;
    if (open(mixer, error)) {
        SDL_PauseAudioDevice(device_, 0);
        eng::Log::info("Audio: SDL driver \"" + driver_ + "\" at " +
                       std::to_string(mixer.sampleRate()) + " Hz");
        return;
    }
    // No sound card is normal on servers: the dummy driver keeps the same timing, unheard.
    // The override beats an SDL_AUDIODRIVER that names a driver that cannot open.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kDummyDriver, SDL_HINT_OVERRIDE);
    hintSet_ = true;
    fellBack_ = true;
    std::string dummyError;
    if (open(mixer, dummyError)) {
        SDL_PauseAudioDevice(device_, 0);
        eng::Log::info("Audio: no sound device (" + error + "); using the dummy driver");
        return;
    }
    pump_ = std::make_unique<eng::SilentAudioBackend>();
    pump_->start(mixer);
    eng::Log::warning("Audio: no sound device (" + error + ") and no dummy driver (" + dummyError +
                      "); playing silently");
}

void SdlAudioBackend::stop() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_); // waits for a callback in progress
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
    if (hintSet_) {
        // The next start tries the real device again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        hintSet_ = false;
    }
    if (pump_) {
        pump_->stop();
        pump_.reset();
    }
    driver_.clear();
    fellBack_ = false;
    mixer_ = nullptr;
}

void SdlAudioBackend::update(float realSeconds) {
    if (pump_) pump_->update(realSeconds);
}

} // namespace app
