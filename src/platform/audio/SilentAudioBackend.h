#pragma once
// The backend of headless runs and tests: no device; update() moves the voices on by the
// frame's worth of frames, so they advance and end exactly as on a device. Samples are only
// computed when asked for (setMixing): then it keeps the loudest sample and the last pass's
// output. It always keeps a record of the voices started.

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
    /// Computes the output samples from now on (true) or only moves the voices on (false, the
    /// default: nobody hears a headless run).
    void setMixing(bool mixing) { mixing_ = mixing; }
    bool mixing() const { return mixing_; }
    /// Frames moved on since start.
    long framesMixed() const { return framesMixed_; }
    /// Largest absolute output sample of the last update, 0 to 1; 0 while not mixing.
    float lastPeak() const { return lastPeak_; }
    /// The last pass's interleaved stereo output; empty while not mixing.
    const std::vector<float>& lastBlock() const { return lastBlock_; }

  private:
    Mixer* mixer_ = nullptr;
    std::vector<float> scratch_;
    std::vector<float> lastBlock_;
    std::deque<VoiceStart> starts_;
    double carry_ = 0.0;
    long framesMixed_ = 0;
    float lastPeak_ = 0.0f;
    bool mixing_ = false;
};

} // namespace eng
