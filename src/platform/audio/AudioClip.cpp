/*
 * Checks and creates immutable clips. fromSamples is the single way to a clip: it refuses a bad
 * layout with a log line and nullptr, and repairs single samples. generate computes a mono buffer
 * and passes it through the same checks.
 */
#include "AudioClip.h"

#include "platform/core/Log.h"

#include <cmath>

namespace eng {

AudioClipPtr AudioClip::fromSamples(std::string name, int sampleRate, int channels,
                                    std::vector<float> samples) {
    const std::string quoted = "Audio clip \"" + name + "\"";
    if (channels != 1 && channels != 2) {
        Log::error(quoted + " refused: " + std::to_string(channels) +
                   " channels (1 or 2 are played)");
        return nullptr;
    }
    if (sampleRate <= 0 || sampleRate > kMaxSampleRate) {
        Log::error(quoted + " refused: sample rate " + std::to_string(sampleRate) + " Hz");
        return nullptr;
    }
    // The channel check has to come first, since it rules out a zero divisor here. Five samples in
    // stereo leave half a frame and are refused.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::error(quoted + " refused: " + std::to_string(samples.size()) +
                   " samples do not fill whole stereo frames");
        return nullptr;
    }
    // A single NaN would poison the whole mix, so bad samples are silenced, not played.
    std::size_t bad = 0;
    for (float& s : samples) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        }
    }
    if (bad > 0) Log::warning(quoted + ": " + std::to_string(bad) + " non-finite samples set to 0");
    // The constructor is private, so std::make_shared could not call it.
    return AudioClipPtr(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

AudioClipPtr AudioClip::generate(std::string name, int sampleRate, float seconds,
                                 const std::function<float(double)>& wave) {
    std::vector<float> samples;
    // Unusable arguments leave the buffer empty. A bad rate is then refused by fromSamples, while
    // a length of 0 gives a clip without frames.
    if (sampleRate > 0 && seconds > 0.0f && wave) {
        // Rounds to the nearest whole frame: 0.5 seconds at 44100 Hz gives 22050.
        auto count =
            static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * sampleRate));
        samples.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            samples[i] = wave(static_cast<double>(i) / sampleRate);
    }
    return fromSamples(std::move(name), sampleRate, 1, std::move(samples));
}

} // namespace eng
