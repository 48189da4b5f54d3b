#pragma once
// The backend of headless runs and tests: no device; update() mixes the frame's worth of
// frames into a scratch buffer, so voices advance and end exactly as on a device. It keeps a
// record of the voices started and of the loudest sample of the last update.

#include "AudioBackend.h"
#include "Mixer.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace eng {

class SilentAudioBackend : public AudioBackend {
  public:
    /// Frames mixed per pass; an update mixes as many passes as its time needs.
    static constexpr int kChunkFrames = 1024;
    /// Oldest start records are dropped beyond this many.
    static constexpr std::size_t kMaxStarts = 4096;

    SilentAudioBackend() = default;
    ~SilentAudioBackend() override { stop(); }
    SilentAudioBackend(const SilentAudioBackend&) = delete;
    SilentAudioBackend& operator=(const SilentAudioBackend&) = delete;

    void start(Mixer& mixer) override;
    void stop() override;
    /// Mixes `realSeconds` worth of frames; the fraction of a frame left over carries on.
    void update(float realSeconds) override;
    std::string name() const override { return "silent"; }

    /// Mixes exactly `frames` frames (tests that count frames).
    void advanceFrames(long frames);
    /// Voices started since start or the last clearStarts(), oldest first.
    const std::deque<VoiceStart>& starts() const { return starts_; }
    void clearStarts() { starts_.clear(); }
    /// Frames mixed since start.
    long framesMixed() const { return framesMixed_; }
    /// Largest absolute output sample of the last update, 0 to 1.
    float lastPeak() const { return lastPeak_; }
    /// The last pass's interleaved stereo output.
    const std::vector<float>& lastBlock() const { return lastBlock_; }

  private:
    Mixer* mixer_ = nullptr;
    std::vector<float> scratch_;
    std::vector<float> lastBlock_;
    std::deque<VoiceStart> starts_;
    double carry_ = 0.0;
    long framesMixed_ = 0;
    float lastPeak_ = 0.0f;
};

} // namespace eng
