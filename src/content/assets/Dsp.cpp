#include "Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::dsp {
namespace {

constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// One extra entry so the interpolation never wraps.
const std::array<float, kTableSize + 1>& sineTable() {
    // Built once, on the first call; later calls only return the reference.
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table;
}

} // namespace

void LowPass::setCutoff(float hz) {
    float x = hz > 0.0f ? hz : 0.0f;
    // A cutoff of 1000 Hz gives a of about 0.133, so each step covers 13% of the way to the input.
    // Zero or less gives 0, which freezes the output. The filter's memory y is kept, so the cutoff
    // can move in mid-sound.
    a = 1.0f - std::exp(-kTwoPi * x / static_cast<float>(kSampleRate));
}

Resonator::Resonator(float hz, float decaySeconds) {
    const float w = kTwoPi * hz / static_cast<float>(kSampleRate);
    const float decay = decaySeconds > 1e-4f ? decaySeconds : 1e-4f;
    // The exponent is ln(1000), so r multiplied over the whole decay time reaches 0.001, or -60
    // dB. A decay of 0.5 s is 22050 samples and gives r of about 0.99969. The floor on decay above
    // avoids a division by zero.
    const float r = std::exp(-6.9078f / (decay * static_cast<float>(kSampleRate)));
    b1 = 2.0f * r * std::cos(w);
    b2 = r * r;
    gain = std::sin(w); // an impulse then rings at about unit amplitude
}

float sine(double phaseCycles) {
    // Taking the floor, not truncating, makes negative phases wrap correctly: -0.25 becomes 0.75,
    // table position 3072, where the sine is -1.
    const double frac = phaseCycles - std::floor(phaseCycles);
    const double pos = frac * kTableSize;
    const auto i = static_cast<std::size_t>(pos);
    const float f = static_cast<float>(pos - static_cast<double>(i));
    const auto& t = sineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

void normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0f) return;
    const float k = peak / loudest;
    for (float& s : samples)
        s *= k;
}

void softClip(std::vector<float>& samples, float drive) {
    const float d = drive > 0.0f ? drive : 1.0f;
    // Dividing by tanh(d) maps a full-scale sample of 1 back to 1 at any drive.
    const float norm = 1.0f / std::tanh(d);
    for (float& s : samples)
        s = std::tanh(s * d) * norm;
}

void fadeOutTail(std::vector<float>& samples, float seconds) {
    const std::size_t n = std::min(frames(seconds), samples.size());
    if (n == 0) return;
    const std::size_t start = samples.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Using i + 1 makes the last gain exactly 0. With n = 4 the squared gains are 0.5625,
        // 0.25, 0.0625 and 0.
        const float g = 1.0f - static_cast<float>(i + 1) / static_cast<float>(n);
        samples[start + i] *= g * g;
    }
}

std::vector<float> steadyLoop(const std::vector<float>& rendered, std::size_t loopFrames) {
    loopFrames = std::min(loopFrames, rendered.size());
    return {rendered.end() - static_cast<std::ptrdiff_t>(loopFrames), rendered.end()};
}

void foldLoop(std::vector<float>& samples, std::size_t loopFrames) {
    if (loopFrames == 0 || loopFrames >= samples.size()) return;
    for (std::size_t from = loopFrames; from < samples.size(); from += loopFrames) {
        const std::size_t n = std::min(loopFrames, samples.size() - from);
        for (std::size_t i = 0; i < n; ++i)
            samples[i] += samples[from + i];
    }
    samples.resize(loopFrames);
}

} // namespace content::dsp
