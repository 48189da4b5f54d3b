#pragma once
// Plays the mixer through the page's Web Audio context. Browsers start sound only after the
// player's first tap, click or key; until then, and while the page is hidden, the voices move
// on silently as on a machine without a sound card.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"

#include <vector>

namespace app {

class WebAudioBackend : public eng::AudioBackend {
  public:
    WebAudioBackend();
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    /// Arms the page to open its audio context on the first gesture.
    void start(eng::Mixer& mixer) override;
    void stop() override;
    /// Moves the voices on while the page's audio does not pull them.
    void update(float realSeconds) override;
    std::string name() const override { return "webaudio"; }

    /// Mixes `frames` interleaved stereo frames for the page's audio callback; the buffer
    /// stays valid until the next call.
    float* pull(int frames);

  private:
    eng::Mixer* mixer_ = nullptr;
    eng::SilentAudioBackend pump_;
    std::vector<float> buffer_;
    double lastPull_ = 0.0; // page clock, ms
};

} // namespace app
