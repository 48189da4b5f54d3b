// The one-shot effects: shots, bolt and magazine handling, hits and the interface click.

#include "Dsp.h"
#include "SoundRecipes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::recipes {
namespace {

using dsp::frames;
using dsp::timeAt;

// Rises over `attack` seconds, then falls by e every `decay` seconds.
float strike(float t, float attack, float decay) {
    // An attack of 0 skips the ramp and its division. With a decay of 0.045 the level is down to
    // about 0.37 that long after the attack ends.
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A metal part struck: a short noise burst rings three inharmonic resonators.
void addClick(std::vector<float>& out, float at, const std::array<float, 3>& hz, float decay,
              float level, std::uint32_t seed) {
    dsp::Noise noise(seed);
    // The higher partials get shorter decays, so the ring starts bright and darkens as it fades.
    std::array<dsp::Resonator, 3> ring{dsp::Resonator(hz[0], decay),
                                       dsp::Resonator(hz[1], decay * 0.7f),
                                       dsp::Resonator(hz[2], decay * 0.45f)};
    dsp::HighPass snap(2500.0f);
    const std::size_t start = frames(at);
    // The inner min keeps the unsigned subtraction from wrapping: a click that starts past the end
    // gets n = 0 and writes nothing.
    const std::size_t n =
        std::min(frames(decay * 1.6f + 0.01f), out.size() - std::min(start, out.size()));
    const std::size_t burst = frames(0.0008);
    for (std::size_t i = 0; i < n; ++i) {
        // After the 0.8 ms burst the input is zero, and what follows is the resonators ringing on
        // by themselves.
        const float x = i < burst ? noise.next() : 0.0f;
        const float body = ring[0].step(x) + 0.7f * ring[1].step(x) + 0.5f * ring[2].step(x);
        const float tick = snap.step(x) * 0.6f;
        out[start + i] += level * (body * 0.35f + tick);
    }
}

// Metal sliding on metal: band-limited noise swelling and fading between two times.
void addSlide(std::vector<float>& out, float from, float to, float lowHz, float highHz, float level,
              std::uint32_t seed) {
    dsp::Noise noise(seed);
    dsp::HighPass hp(lowHz);
    dsp::LowPass lp(highHz);
    dsp::Resonator grind((lowHz + highHz) * 0.5f, 0.02f);
    // Both ends are clamped to the buffer, and a slide with no length skips the loop, so the
    // division by b - a never meets zero.
    const std::size_t a = std::min(frames(from), out.size());
    const std::size_t b = std::min(frames(to), out.size());
    for (std::size_t i = a; i < b; ++i) {
        const float x = static_cast<float>(i - a) / static_cast<float>(b - a);
        // The half sine starts at zero, peaks midway and fades out again, while the random part
        // roughens it. Envelope and signal draw from the same noise, so changing the order of the
        // draws changes the sound.
        const float env = std::sin(x * std::numbers::pi_v<float>) * (0.8f + 0.2f * noise.unit());
        const float s = lp.step(hp.step(noise.next()));
        out[i] += level * env * (s + 0.15f * grind.step(s));
    }
}

// A dull low knock: a sine that drops in pitch as it fades.
void addKnock(std::vector<float>& out, float at, float hz, float decay, float level) {
    const std::size_t start = std::min(frames(at), out.size());
    // Six decay times bring the level down to about 0.25% of its peak, where stopping is not
    // heard.
    const std::size_t n = std::min(frames(decay * 6.0f), out.size() - start);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = timeAt(i);
        // The pitch starts at 1.6 times `hz` and settles within a few hundredths of a second: a
        // 210 Hz knock begins at 336 Hz. Because it moves, the phase is summed sample by sample,
        // in cycles, rather than computed from the time.
        const float f = hz * (1.0f + 0.6f * std::exp(-t / 0.01f));
        phase += f / dsp::kSampleRate;
        out[start + i] += level * dsp::sine(phase) * strike(t, 0.0015f, decay);
    }
}

// Finishes a one-shot: peaks rounded, level set, no click at the end.
std::vector<float> finish(std::vector<float> s, float peak, float drive = 1.0f) {
    // The order matters: clipping changes the peak, so the level is set after it, and the fade
    // comes last so the final samples still run out to silence.
    dsp::softClip(s, drive);
    dsp::normalize(s, peak);
    dsp::fadeOutTail(s, 0.02f);
    return s;
}

} // namespace

// Layers four sounds: a high-passed crack, a falling sine thump, a low-passed body and a delayed
// tail. The voice sets the length, seed, pitches, decays and tail level.
std::vector<float> rifleShot(const ShotVoice& v) {
    std::vector<float> out(frames(v.seconds), 0.0f);
    // Each layer gets its own seed, so their noise doesn't move in step and merge into one
    // filtered sound.
    dsp::Noise noise(v.seed), noise2(v.seed * 7u + 3u), noise3(v.seed * 13u + 5u);
    dsp::HighPass crackHp(v.crackHighHz);
    dsp::LowPass bodyLp(900.0f), tailLp(1400.0f), tailLp2(500.0f);
    // The crack is kept apart from the mix so the echoes can repeat it without the thump, body or
    // tail.
    std::vector<float> crack(out.size(), 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeAt(i);
        crack[i] = crackHp.step(noise.next()) * strike(t, 0.0003f, v.crackDecay);
        // The thump drops from 3.2 times `thumpHz` towards `thumpHz` itself.
        const float f = v.thumpHz * (1.0f + 2.2f * std::exp(-t / 0.012f));
        phase += f / dsp::kSampleRate;
        const float thump = dsp::sine(phase) * strike(t, 0.0008f, v.thumpDecay);
        const float body = bodyLp.step(noise2.next()) * strike(t, 0.0005f, 0.045f);
        // The tail swells in just after the crack and dies soon: dry, not cavernous.
        const float tailEnv = (1.0f - std::exp(-t / 0.012f)) * std::exp(-t / v.tailDecay);
        const float tail = tailLp2.step(tailLp.step(noise3.next())) * tailEnv * v.tailLevel * 3.0f;
        out[i] = crack[i] + 0.95f * thump + 0.9f * body + tail;
    }
    // A few early reflections of the crack off the ground and nearby walls.
    const std::array<std::pair<float, float>, 3> echoes{
        {{0.037f, 0.22f}, {0.083f, 0.13f}, {0.151f, 0.07f}}};
    // Each echo reads the dry crack rather than `out`, so echoes don't echo one another. Starting
    // at `d` keeps i - d from going below zero, and a voice shorter than the delay simply gets no
    // echo.
    for (const auto& [delay, gain] : echoes) {
        dsp::LowPass dull(2500.0f);
        const std::size_t d = frames(delay);
        for (std::size_t i = d; i < out.size(); ++i)
            out[i] += gain * dull.step(crack[i - d]);
    }
    return finish(std::move(out), 0.97f, 1.6f);
}

// The same build as rifleShot without the body layer, and duller: the crack is held between 700
// and 3200 Hz, its attack is twice as long, and the finished peak is 0.62 instead of 0.97.
std::vector<float> enemyShot() {
    std::vector<float> out(frames(1.1), 0.0f);
    dsp::Noise noise(0xe5e5u), noise2(0x51a7u);
    dsp::HighPass hp(700.0f);
    dsp::LowPass lp(3200.0f), tailLp(900.0f);
    std::vector<float> crack(out.size(), 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeAt(i);
        crack[i] = lp.step(hp.step(noise.next())) * strike(t, 0.0006f, 0.007f);
        // The pitch falls from 210 to 105 Hz.
        phase += (105.0f * (1.0f + std::exp(-t / 0.015f))) / dsp::kSampleRate;
        const float thump = 0.25f * dsp::sine(phase) * strike(t, 0.001f, 0.03f);
        const float tailEnv = (1.0f - std::exp(-t / 0.03f)) * std::exp(-t / 0.28f);
        out[i] = crack[i] + thump + 0.45f * tailLp.step(noise2.next()) * tailEnv;
    }
    // Distant shots roll back off the far side of the valley.
    const std::array<std::pair<float, float>, 2> echoes{{{0.19f, 0.3f}, {0.43f, 0.15f}}};
    for (const auto& [delay, gain] : echoes) {
        dsp::LowPass dull(1500.0f);
        const std::size_t d = frames(delay);
        for (std::size_t i = d; i < out.size(); ++i)
            out[i] += gain * dull.step(crack[i - d]);
    }
    return finish(std::move(out), 0.62f, 1.2f);
}

// A loud click, then a slide, then a quieter and higher click at 0.235 seconds, just before the
// slide fades out at 0.24.
std::vector<float> boltStart() {
    std::vector<float> out(frames(0.32), 0.0f);
    addClick(out, 0.0f, {2350.0f, 3720.0f, 5910.0f}, 0.035f, 1.0f, 0xb017u);
    addSlide(out, 0.06f, 0.24f, 1800.0f, 5200.0f, 0.22f, 0x511du);
    addClick(out, 0.235f, {3100.0f, 4650.0f, 7020.0f}, 0.02f, 0.35f, 0xb018u);
    return finish(std::move(out), 0.8f);
}

std::vector<float> boltEnd() {
    std::vector<float> out(frames(0.34), 0.0f);
    addSlide(out, 0.0f, 0.13f, 1500.0f, 4800.0f, 0.22f, 0x511eu);
    // Click and knock both land at 0.13, the moment the slide ends, so they are heard as one heavy
    // stop; move the three times together.
    addClick(out, 0.13f, {1650.0f, 2870.0f, 4420.0f}, 0.05f, 1.0f, 0xb019u);
    addKnock(out, 0.13f, 210.0f, 0.025f, 0.35f);
    return finish(std::move(out), 0.8f);
}

// The knock falls at 0.3, exactly where the slide ends.
std::vector<float> reloadStart() {
    std::vector<float> out(frames(0.42), 0.0f);
    addClick(out, 0.0f, {2900.0f, 4400.0f, 6300.0f}, 0.025f, 0.7f, 0x4e10u);
    addSlide(out, 0.05f, 0.3f, 700.0f, 2600.0f, 0.3f, 0x4e11u);
    addKnock(out, 0.3f, 160.0f, 0.03f, 0.25f);
    return finish(std::move(out), 0.7f);
}

// Runs the other way round from reloadStart: a short slide first, the knock and a click together
// at 0.07 where it stops, and a last click at 0.16.
std::vector<float> reloadEnd() {
    std::vector<float> out(frames(0.36), 0.0f);
    addSlide(out, 0.0f, 0.07f, 800.0f, 3000.0f, 0.25f, 0x4e12u);
    addKnock(out, 0.07f, 170.0f, 0.035f, 0.6f);
    addClick(out, 0.07f, {1900.0f, 3300.0f, 5100.0f}, 0.03f, 0.6f, 0x4e13u);
    addClick(out, 0.16f, {2800.0f, 4300.0f, 6600.0f}, 0.025f, 0.55f, 0x4e14u);
    return finish(std::move(out), 0.75f);
}

// Variant 0 is the deeper, duller hit. Any other number takes the higher settings and differs only
// in its noise seed.
std::vector<float> bodyHit(int variant) {
    const float pitch = variant == 0 ? 78.0f : 96.0f;
    std::vector<float> out(frames(0.32), 0.0f);
    dsp::Noise noise(0xb0d1u + static_cast<std::uint32_t>(variant));
    dsp::LowPass lp(variant == 0 ? 380.0f : 520.0f);
    dsp::HighPass slapHp(1800.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeAt(i);
        // One noise sample feeds both filters, so the low thud and the brief high slap come from
        // the same blow.
        const float n = noise.next();
        out[i] = 1.4f * lp.step(n) * strike(t, 0.001f, 0.045f) +
                 0.25f * slapHp.step(n) * strike(t, 0.0003f, 0.004f);
    }
    addKnock(out, 0.0f, pitch, 0.06f, 0.8f);
    return finish(std::move(out), 0.8f, 1.4f);
}

// Variant 2 is brighter and shorter and gains a metallic ring; variant 1 differs from the rest by
// a longer fall of dirt, and by its seeds.
std::vector<float> impact(int variant) {
    std::vector<float> out(frames(0.45), 0.0f);
    dsp::Noise noise(0x1a9au + 31u * static_cast<std::uint32_t>(variant));
    dsp::Noise grains(0x6a1du + 17u * static_cast<std::uint32_t>(variant));
    dsp::HighPass hp(variant == 2 ? 1200.0f : 500.0f);
    dsp::LowPass lp(variant == 2 ? 6500.0f : 3200.0f);
    const float burstDecay = variant == 2 ? 0.006f : 0.018f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeAt(i);
        const float burst = lp.step(hp.step(noise.next())) * strike(t, 0.0004f, burstDecay);
        // Falling dirt: sparse little ticks, thinning out.
        const float density = 0.05f * std::exp(-t / (variant == 1 ? 0.12f : 0.07f));
        // A second number is drawn only when a grain falls, so a change to the density also alters
        // the grains that follow.
        const float tick = grains.unit() < density ? grains.next() : 0.0f;
        out[i] = burst + 0.6f * tick;
    }
    addKnock(out, 0.0f, variant == 2 ? 240.0f : 120.0f, 0.03f, 0.45f);
    if (variant == 2) addClick(out, 0.001f, {2450.0f, 3900.0f, 6100.0f}, 0.06f, 0.35f, 0x1a9fu);
    return finish(std::move(out), 0.75f, 1.3f);
}

std::vector<float> buttonClick() {
    std::vector<float> out(frames(0.07), 0.0f);
    dsp::Noise noise(0xc11cu);
    dsp::LowPass lp(4000.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeAt(i);
        const double p = static_cast<double>(t);
        // Both pitches are fixed, so the phase can come straight from the time, in cycles; double
        // keeps it precise.
        const float tone = dsp::sine(p * 1320.0) + 0.3f * dsp::sine(p * 2650.0);
        out[i] = tone * strike(t, 0.001f, 0.009f) +
                 0.3f * lp.step(noise.next()) * strike(t, 0.0003f, 0.002f);
    }
    return finish(std::move(out), 0.4f);
}

std::vector<float> heartbeat() {
    // Lub-dub: two soft low knocks, the second a little higher and weaker, felt more than heard.
    std::vector<float> out(frames(0.5), 0.0f);
    addKnock(out, 0.0f, 52.0f, 0.045f, 1.0f);
    addKnock(out, 0.16f, 64.0f, 0.035f, 0.7f);
    dsp::LowPass soft(400.0f);
    for (float& x : out)
        x = soft.step(x);
    return finish(std::move(out), 0.7f);
}

} // namespace content::recipes
