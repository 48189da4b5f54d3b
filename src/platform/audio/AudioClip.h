#pragma once
// A sound as a PCM buffer of float samples, mono or stereo (interleaved). Content builds clips
// from samples it computes; clips are shared, immutable and safe to read from any thread.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    static constexpr int kMaxSampleRate = 384000;

    /// Builds a clip from interleaved samples (1 or 2 channels, rate in Hz); non-finite
    /// samples become 0. Bad input logs one line and gives nullptr.
    static AudioClipPtr fromSamples(std::string name, int sampleRate, int channels,
                                    std::vector<float> samples);
    /// Builds a mono clip `seconds` long from `wave(t)`, t in seconds from the start.
    static AudioClipPtr generate(std::string name, int sampleRate, float seconds,
                                 const std::function<float(double)>& wave);

    const std::string& name() const { return name_; }
    /// Samples per second per channel, in Hz.
    int sampleRate() const { return sampleRate_; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    /// Number of sample frames (one sample per channel each).
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Length in seconds.
    float length() const { return static_cast<float>(static_cast<double>(frames()) / sampleRate_); }
    /// Interleaved samples.
    const std::vector<float>& samples() const { return samples_; }
    /// One sample of a frame and channel (channel 1 of a mono clip reads channel 0).
    float sample(std::size_t frame, int channel) const {
        int c = channel < channels_ ? channel : 0;
        return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)];
    }

  private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels),
          samples_(std::move(samples)) {}

    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

} // namespace eng
