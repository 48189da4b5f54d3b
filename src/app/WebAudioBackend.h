#pragma once
// Plays the mixer through the page's Web Audio context: the mixer runs on the page's thread
// and mixes ahead into blocks that an audio worklet plays on the audio thread, so that a long
// task of the page is no gap in the sound. Browsers start sound only after the player's first
// tap, click or key; until then, and while the page is hidden, the voices move on silently as
// on a machine without a sound card.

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
    /// Tops the worklet's queue up, or moves the voices on while nothing plays them.
    void update(float realSeconds) override;
    std::string name() const override { return "webaudio"; }

    /// Mixes what the worklet's queue lacks and posts it; the host calls this on every
    /// animation frame, game frame or not.
    void feed();

  private:
    eng::Mixer* mixer_ = nullptr;
    eng::SilentAudioBackend pump_;
    std::vector<float> buffer_;
};

} // namespace app
