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
        return false; // the subsystem stays up: leaving it may take a while (see start)
    }
    return true;
}

void SdlAudioBackend::quitSubsystem() {
    if (!subsystem_) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

void SdlAudioBackend::start(eng::Mixer& mixer) {
    stop();
    mixer_ = &mixer;
    if (open(mixer, deviceError_)) {
        const char* driver = SDL_GetCurrentAudioDriver();
        driver_ = driver ? driver : "";
        SDL_PauseAudioDevice(device_, 0);
        eng::Log::info("Audio: SDL driver \"" + driver_ + "\" at " +
                       std::to_string(mixer.sampleRate()) + " Hz");
        return;
    }
    // No sound card is normal on servers: the dummy driver keeps the same timing, unheard.
    // The override beats an SDL_AUDIODRIVER that names a driver that cannot open. Leaving the
    // failed driver can keep SDL a tenth of a second (its device watcher sleeps that long
    // between looks), so the dummy opens on a thread of its own while the frames go on.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kDummyDriver, SDL_HINT_OVERRIDE);
    hintSet_ = true;
    fellBack_ = true;
    driver_ = kDummyDriver;
    eng::Log::info("Audio: no sound device (" + deviceError_ + "); using the dummy driver");
    opening_.store(true, std::memory_order_relaxed);
    opener_ = std::thread([this, &mixer] {
        quitSubsystem();
        if (open(mixer, dummyError_))
            SDL_PauseAudioDevice(device_, 0);
        else
            quitSubsystem();
        opening_.store(false, std::memory_order_release);
    });
}

void SdlAudioBackend::finishOpening() {
    if (!opener_.joinable()) return;
    opener_.join();
    if (device_ != 0) return;
    driver_.clear();
    pump_ = std::make_unique<eng::SilentAudioBackend>();
    pump_->start(*mixer_);
    eng::Log::warning("Audio: no sound device (" + deviceError_ + ") and no dummy driver (" +
                      dummyError_ + "); playing silently");
}

bool SdlAudioBackend::deviceOpen() {
    finishOpening();
    return device_ != 0;
}

void SdlAudioBackend::stop() {
    finishOpening();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_); // waits for a callback in progress
        device_ = 0;
    }
    quitSubsystem();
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
    if (opener_.joinable() && !opening_.load(std::memory_order_acquire)) finishOpening();
    if (pump_) pump_->update(realSeconds);
}

} // namespace app
