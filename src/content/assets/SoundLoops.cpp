// The machine and weather loops. Every part repeats a whole number of times per loop and the
// noise starts over with each loop, so after a second of settling the sound repeats exactly;
// the loop is cut from there.

#include "Dsp.h"
#include "SoundRecipes.h"

#include <cmath>

namespace content::recipes {
namespace {

// Seconds rendered before the loop so every filter has forgotten its silent start.
constexpr double kSettle = 1.0;

// Noise that starts over with every loop, so its samples repeat with the loop.
struct LoopNoise {
    std::uint32_t seed;
    std::size_t loop;
    std::size_t left = 0;
    dsp::Noise noise{1};
    LoopNoise(std::uint32_t seed, std::size_t loop) : seed(seed), loop(loop) {}
    float next() {
        if (left == 0) {
            noise = dsp::Noise(seed);
            left = loop;
        }
        --left;
        return noise.next();
    }
};

// Part of a cycle, 0 to 1, at `t` seconds for a rate in Hz.
float cycle(float t, float hz) {
    const float x = t * hz;
    return x - std::floor(x);
}

} // namespace

std::vector<float> rotorLoop() {
    constexpr double kLoop = 2.4; // 12 blade passes, 3000 turbine cycles
    constexpr float kBladeHz = 5.0f;
    const std::size_t loop = dsp::frames(kLoop);
    std::vector<float> out(loop + dsp::frames(kSettle), 0.0f);
    LoopNoise noise(0x4e11u, loop), hiss(0x4e12u, loop);
    dsp::LowPass slapLp(520.0f), slapLp2(700.0f), rumbleLp(140.0f);
    dsp::HighPass tailHp(1500.0f);
    dsp::LowPass tailLp(3500.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = dsp::timeAt(i);
        const double td = static_cast<double>(t);
        const float p = cycle(t, kBladeHz);
        const float slapEnv = (1.0f - std::exp(-p / 0.006f)) * std::exp(-p / 0.07f);
        const float slap = slapLp2.step(slapLp.step(noise.next())) * slapEnv * 3.5f;
        const float thud = dsp::sine(td * 42.0) * slapEnv * 0.5f;
        const float rumble = rumbleLp.step(hiss.next()) * 1.2f;
        const float whine = 0.035f * dsp::sine(td * 1250.0) + 0.015f * dsp::sine(td * 2500.0 + 0.3);
        const float buzzEnv = 0.5f + 0.5f * std::cos(cycle(t, 25.0f) * dsp::kTwoPi);
        const float buzz = tailLp.step(tailHp.step(hiss.next())) * buzzEnv * 0.08f;
        out[i] = slap + thud + rumble + whine + buzz;
    }
    auto looped = dsp::steadyLoop(out, loop);
    dsp::normalize(looped, 0.7f);
    return looped;
}

std::vector<float> truckLoop() {
    constexpr double kLoop = 2.0; // 50 firing strokes
    constexpr float kFireHz = 25.0f;
    const std::size_t loop = dsp::frames(kLoop);
    std::vector<float> out(loop + dsp::frames(kSettle), 0.0f);
    LoopNoise noise(0x7c0fu, loop), rattleNoise(0x7c10u, loop);
    dsp::LowPass gruffLp(650.0f), bodyLp(260.0f);
    dsp::HighPass rattleHp(2200.0f);
    dsp::HighPass dcBlock(25.0f); // the strokes push one way only
    dsp::LowPass rattleLp(4200.0f);
    // Strokes differ a little in strength, the same way every loop.
    float strokeGain[50];
    dsp::Noise strokes(0x57u);
    for (float& g : strokeGain)
        g = 0.8f + 0.4f * strokes.unit();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = dsp::timeAt(i);
        const double td = static_cast<double>(t);
        const auto stroke = static_cast<std::size_t>(std::floor(t * kFireHz)) % 50;
        const float p = cycle(t, kFireHz);
        // Each stroke swells in over about a millisecond: a thud, not a click.
        const float pulse =
            (1.0f - std::exp(-p * 40.0f)) * std::exp(-p * 7.0f) * strokeGain[stroke];
        const float tone = dsp::sine(td * 25.0) + 0.55f * dsp::sine(td * 50.0 + 0.2) +
                           0.35f * dsp::sine(td * 75.0 + 0.5) + 0.2f * dsp::sine(td * 100.0);
        const float gruff = gruffLp.step(noise.next() * pulse) * 2.2f;
        const float body = bodyLp.step(pulse) * 0.9f;
        const float rattleEnv = 0.5f + 0.5f * std::sin(dsp::kTwoPi * cycle(t, 12.5f));
        const float rattle = rattleLp.step(rattleHp.step(rattleNoise.next())) * rattleEnv * 0.05f;
        out[i] = dcBlock.step(0.35f * tone * (0.6f + 0.4f * pulse) + gruff + body + rattle);
    }
    auto looped = dsp::steadyLoop(out, loop);
    dsp::normalize(looped, 0.65f);
    return looped;
}

std::vector<float> windLoop() {
    constexpr double kLoop = 8.0;
    const std::size_t loop = dsp::frames(kLoop);
    std::vector<float> out(loop + dsp::frames(kSettle), 0.0f);
    LoopNoise noise(0x3171du, loop), whistleNoise(0x3171eu, loop);
    dsp::LowPass lp1(400.0f), lp2(400.0f);
    dsp::Resonator whistle(880.0f, 0.4f), whistle2(1310.0f, 0.3f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = dsp::timeAt(i);
        // Gusts: slow waves that all repeat within the loop.
        const float w = dsp::kTwoPi * t / static_cast<float>(kLoop);
        const float gust = 0.55f + 0.25f * std::sin(w) + 0.15f * std::sin(3.0f * w + 1.1f) +
                           0.05f * std::sin(7.0f * w + 0.4f);
        if (noise.left % 64 == 0) { // same points in every loop
            lp1.setCutoff(250.0f + 650.0f * gust);
            lp2.setCutoff(300.0f + 500.0f * gust);
        }
        const float body = lp2.step(lp1.step(noise.next())) * 3.0f;
        const float excite = whistleNoise.next() * 0.02f;
        const float sing =
            (whistle.step(excite) + 0.6f * whistle2.step(excite)) * gust * gust * gust;
        out[i] = body * gust + 0.25f * sing;
    }
    auto looped = dsp::steadyLoop(out, loop);
    dsp::normalize(looped, 0.5f);
    return looped;
}

} // namespace content::recipes
