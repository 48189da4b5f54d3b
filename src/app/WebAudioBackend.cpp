#include "WebAudioBackend.h"

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

#include <emscripten.h>

namespace app {
namespace {

WebAudioBackend* current = nullptr;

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
    if (EM_ASM_INT({ return Module.longshotHost.audioRunning() ? 1 : 0; }))
        feed();
    else
        pump_.update(realSeconds);
}

void WebAudioBackend::feed() {
    if (!mixer_) return;
    const int frames = EM_ASM_INT({ return Module.longshotHost.audioWanted(); });
    if (frames <= 0) return;
    buffer_.assign(static_cast<std::size_t>(frames) * eng::Mixer::kOutputChannels, 0.0f);
    mixer_->mix(buffer_.data(), frames);
    EM_ASM({ Module.longshotHost.audioPost($0, $1); }, buffer_.data(), frames);
}

} // namespace app

// The page's timer between frames: keeps the worklet's queue full while frames are slow.
extern "C" EMSCRIPTEN_KEEPALIVE void longshot_audio_feed() {
    if (app::current) app::current->feed();
}
