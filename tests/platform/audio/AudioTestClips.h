#pragma once
// Clips with sample values a test can predict.

#include "platform/audio/AudioClip.h"

#include <string>
#include <vector>

namespace test {

/// Mono clip of `frames` frames, every sample `value`.
inline eng::AudioClipPtr constantClip(float value, std::size_t frames, int rate = 48000) {
    return eng::AudioClip::fromSamples("constant", rate, 1, std::vector<float>(frames, value));
}

/// Mono clip whose frame k holds k / frames, so a position reads back from the output.
inline eng::AudioClipPtr rampClip(std::size_t frames, int rate = 48000) {
    std::vector<float> s(frames);
    for (std::size_t k = 0; k < frames; ++k)
        s[k] = static_cast<float>(k) / frames;
    return eng::AudioClip::fromSamples("ramp", rate, 1, std::move(s));
}

} // namespace test
