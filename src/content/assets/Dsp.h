#pragma once
// The building blocks of the game's sounds: noise, small filters, a sine table and loop seams.
// Everything is plain per-sample arithmetic so a minute of music renders quickly even in a
// debug build.

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace content::dsp {

/// Sample rate of every sound the game makes, in Hz.
inline constexpr int kSampleRate = 44100;
inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

/// Number of samples in `seconds` (rounded down, never negative).
inline std::size_t frames(double seconds) {
    return seconds > 0.0 ? static_cast<std::size_t>(seconds * kSampleRate) : 0;
}

/// Seconds at sample `i`.
inline float timeAt(std::size_t i) {
    return static_cast<float>(static_cast<double>(i) / kSampleRate);
}

/// White noise from a xorshift generator: the same seed gives the same sound on every run.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    /// Next sample, -1 to 1.
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(static_cast<std::int32_t>(state)) * (1.0f / 2147483648.0f);
    }
    /// Next value, 0 to 1.
    float unit() { return next() * 0.5f + 0.5f; }
};

/// One-pole low-pass filter.
struct LowPass {
    float a = 1.0f;
    float y = 0.0f;
    LowPass() = default;
    /// A filter with its corner at `hz`.
    explicit LowPass(float hz) { setCutoff(hz); }
    /// Moves the corner to `hz`.
    void setCutoff(float hz);
    float step(float x) { return y += a * (x - y); }
};

/// One-pole high-pass filter (the input minus its low-passed self).
struct HighPass {
    LowPass low;
    HighPass() = default;
    explicit HighPass(float hz) : low(hz) {}
    float step(float x) { return x - low.step(x); }
};

/// A two-pole resonator: rings at `hz` and dies away in about `decaySeconds` (to -60 dB).
/// Metal parts are a few of them excited by a click.
struct Resonator {
    float b1 = 0.0f, b2 = 0.0f, gain = 0.0f;
    float y1 = 0.0f, y2 = 0.0f;
    Resonator(float hz, float decaySeconds);
    float step(float x) {
        float y = gain * x + b1 * y1 - b2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

/// Sine of a phase in cycles (any value) from a table; within 1e-4 of std::sin.
float sine(double phaseCycles);

/// Scales the samples so the loudest one reaches `peak`; a silent buffer stays silent.
void normalize(std::vector<float>& samples, float peak);
/// Rounds off peaks with tanh at `drive` (1 = gentle), keeping the level of quiet parts.
void softClip(std::vector<float>& samples, float drive);
/// Fades the last `seconds` of a one-shot to zero so it never ends on a click.
void fadeOutTail(std::vector<float>& samples, float seconds);

/// The last `loopFrames` samples of a rendering whose inputs (noise reseeded every loop, slow
/// waves with whole cycles per loop) repeat every `loopFrames`: once the filters have settled
/// over the samples before, the output repeats too, so the loop's last sample runs on into its
/// first. For continuous sounds (noise, engines).
std::vector<float> steadyLoop(const std::vector<float>& rendered, std::size_t loopFrames);
/// Folds everything past `loopFrames` back onto the start: notes that ring over the loop's end
/// continue at its start. For sums of notes whose steady parts repeat with the loop. In place:
/// `samples` ends `loopFrames` long (as it was if shorter, or for a loop of 0).
void foldLoop(std::vector<float>& samples, std::size_t loopFrames);

} // namespace content::dsp
