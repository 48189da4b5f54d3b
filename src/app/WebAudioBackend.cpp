#include "WebAudioBackend.h"

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

#include <emscripten.h>

namespace app {
namespace {

WebAudioBackend* current = nullptr;
// The page's audio pulls every few tens of milliseconds; a longer silence means it stopped.
constexpr double kPullGapMs = 250.0;

} // namespace

WebAudioBackend::WebAudioBackend() = default;

WebAudioBackend::~WebAudioBackend() {
    stop();
}

void WebAudioBackend::start(eng::Mixer& mixer) {
    stop();
    mixer_ = &mixer;
    pump_.start(mixer);
    current = this;
    EM_ASM({ Module.longshotHost.armAudio($0); }, mixer.sampleRate());
    eng::Log::info("Audio: Web Audio at " + std::to_string(mixer.sampleRate()) +
                   " Hz once the player first taps, clicks or presses a key");
}

void WebAudioBackend::stop() {
    if (current == this) {
        current = nullptr;
        EM_ASM({ Module.longshotHost.stopAudio(); });
    }
    if (mixer_) pump_.stop();
    mixer_ = nullptr;
}

void WebAudioBackend::update(float realSeconds) {
    if (!mixer_) return;
    if (emscripten_get_now() - lastPull_ > kPullGapMs) pump_.update(realSeconds);
}

float* WebAudioBackend::pull(int frames) {
    buffer_.assign(static_cast<std::size_t>(frames) * eng::Mixer::kOutputChannels, 0.0f);
    if (mixer_ && frames > 0) mixer_->mix(buffer_.data(), frames);
    lastPull_ = emscripten_get_now();
    return buffer_.data();
}

} // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE float* longshot_audio_pull(int frames) {
    static float silence[2 * 4096] = {};
    return app::current ? app::current->pull(frames) : silence;
}
