// The background music: 16 bars at 64 beats a minute in D minor, exactly one minute. A low
// drone on D and A, a heartbeat pulse, soft pad chords (Dm, Bb, Gm, A, twice) and a few
// plucked melody notes with an echo. It stays low and quiet so shots always cut through. The
// drone repeats a whole number of times per minute and every note that rings over the end is
// folded onto the start, so the loop has no seam.

#include "Dsp.h"
#include "SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>

namespace content::recipes {
namespace {

constexpr double kBeat = 60.0 / 64.0;
constexpr int kBars = 16;
constexpr double kBar = 4.0 * kBeat;
constexpr double kLoopSeconds = kBars * kBar; // 60 s
constexpr double kOverrun = 6.0;              // longest ring past the end

constexpr int kTableSize = 2048;

// One period of a wave made of harmonics with the given strengths, peak 1.
struct Wave {
    std::vector<float> table;
    explicit Wave(std::initializer_list<float> harmonics) : table(kTableSize + 1, 0.0f) {
        int h = 1;
        for (float a : harmonics) {
            for (int i = 0; i <= kTableSize; ++i)
                table[static_cast<std::size_t>(i)] +=
                    a * static_cast<float>(std::sin(2.0 * std::numbers::pi * h * i / kTableSize));
            ++h;
        }
        float peak = 0.0f;
        for (float v : table)
            peak = std::max(peak, std::abs(v));
        for (float& v : table)
            v /= peak;
    }
};

float midiHz(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Amplitude over a note: `attack` seconds up, held, `release` seconds down after `hold`; or,
// for plucks (hold <= 0), a quick attack and a fall by e every `release` seconds.
struct Shape {
    float attack;
    float hold;
    float release;

    bool pluck() const { return hold <= 0.0f; }
    float seconds() const { return pluck() ? release * 5.0f : attack + hold + release; }
    float at(float t) const {
        if (pluck()) return std::min(t / attack, 1.0f) * std::exp(-t / release);
        if (t < attack) {
            const float x = t / attack;
            return x * x * (3.0f - 2.0f * x);
        }
        if (t < attack + hold) return 1.0f;
        const float x = 1.0f - std::min((t - attack - hold) / release, 1.0f);
        return x * x;
    }
};

// Envelopes move slowly, so they are worked out once per block and ramped in between.
constexpr std::size_t kBlock = 32;
constexpr int kPhaseShift = 32 - 11; // 2048-entry table indexed by the top bits of the phase
constexpr float kPhaseFrac = 1.0f / static_cast<float>(1u << kPhaseShift);
static_assert((1 << (32 - kPhaseShift)) == kTableSize);

std::uint32_t phaseStep(double hz) {
    return static_cast<std::uint32_t>(hz / dsp::kSampleRate * 4294967296.0);
}

// Adds `n` samples of a wave at `dst`, its gain ramping linearly from g0 to g1.
void addWave(float* dst, std::size_t n, const float* table, std::uint32_t& phase, std::uint32_t inc,
             float g0, float g1) {
    const float step = n > 0 ? (g1 - g0) / static_cast<float>(n) : 0.0f;
    float g = g0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t j = phase >> kPhaseShift;
        const float f = static_cast<float>(phase & ((1u << kPhaseShift) - 1u)) * kPhaseFrac;
        dst[i] += g * (table[j] + (table[j + 1] - table[j]) * f);
        phase += inc;
        g += step;
    }
}

// Adds one note starting at `start` seconds.
void addNote(std::vector<float>& out, const Wave& wave, double start, float hz, float level,
             const Shape& s) {
    const std::size_t first = std::min(dsp::frames(start), out.size());
    const std::size_t n = std::min(dsp::frames(s.seconds()), out.size() - first);
    const std::uint32_t inc = phaseStep(hz);
    std::uint32_t phase = 0;
    for (std::size_t b = 0; b < n; b += kBlock) {
        const std::size_t len = std::min(kBlock, n - b);
        const float g0 = level * s.at(dsp::timeAt(b));
        const float g1 = level * s.at(dsp::timeAt(b + len));
        addWave(out.data() + first + b, len, wave.table.data(), phase, inc, g0, g1);
    }
}

// One heartbeat thump: a low sine that drops in pitch as it fades.
std::vector<float> beatShape() {
    std::vector<float> beat(dsp::frames(0.5));
    double phase = 0.0;
    for (std::size_t i = 0; i < beat.size(); ++i) {
        const float t = dsp::timeAt(i);
        phase += (52.0 * (1.0 + 0.7 * std::exp(-t / 0.03f))) / dsp::kSampleRate;
        beat[i] = std::min(t / 0.0045f, 1.0f) * std::exp(-t / 0.1f) * dsp::sine(phase);
    }
    return beat;
}

void addScaled(std::vector<float>& out, const std::vector<float>& part, double start, float gain) {
    const std::size_t first = std::min(dsp::frames(start), out.size());
    const std::size_t n = std::min(part.size(), out.size() - first);
    for (std::size_t i = 0; i < n; ++i)
        out[first + i] += gain * part[i];
}

struct MelodyNote {
    int bar;
    float beat;
    int midi;
    float beats;
};

// Two passes of four two-bar chords; the melody answers in the second bar of each.
constexpr int kChordRoots[4] = {38, 34, 31, 33}; // D2, Bb1, G1, A1
constexpr int kChords[4][3] = {{50, 53, 57}, {50, 53, 58}, {50, 55, 58}, {49, 52, 57}};
constexpr MelodyNote kMelody[] = {
    {1, 0.0f, 69, 1},  {1, 1.0f, 74, 1},    {1, 2.0f, 77, 1.5f}, {1, 3.5f, 76, 1.5f},
    {3, 0.0f, 74, 1},  {3, 1.0f, 77, 1},    {3, 2.0f, 76, 1.5f}, {3, 3.5f, 72, 1.5f},
    {5, 0.0f, 70, 1},  {5, 1.0f, 74, 1},    {5, 2.0f, 79, 1.5f}, {5, 3.5f, 77, 1.5f},
    {7, 0.0f, 76, 1},  {7, 1.0f, 73, 1},    {7, 2.0f, 69, 3},    {9, 0.0f, 69, 1},
    {9, 1.0f, 74, 1},  {9, 2.0f, 77, 1.5f}, {9, 3.5f, 74, 1.5f}, {11, 0.0f, 77, 1},
    {11, 1.0f, 76, 1}, {11, 2.0f, 74, 2},   {13, 0.0f, 74, 1},   {13, 1.0f, 70, 1},
    {13, 2.0f, 67, 2}, {15, 0.0f, 69, 1},   {15, 1.5f, 73, 1},   {15, 2.5f, 76, 1.5f},
};

// Drone voices: whole cycles per minute, D2 nudged to 4405/60 Hz, A2 at 110 Hz; the phase
// step is rounded, so the seam is off by far less than a cycle.
constexpr double kDroneHz[2] = {4405.0 / 60.0, 110.0};
constexpr float kDroneLevel[2] = {0.13f, 0.08f};

// Samples a step of the render works through at most: a few milliseconds in a browser.
constexpr std::size_t kChunk = std::size_t{1} << 17;
static_assert(kChunk % kBlock == 0, "drone chunks end on envelope blocks");
constexpr std::size_t kClearPerStep = 4 * kChunk;
constexpr int kBeatsPerStep = 16;
constexpr int kNotesPerStep = 7;

} // namespace

struct MusicRender::Parts {
    Wave warm{1.0f, 0.5f, 0.25f, 0.12f, 0.05f};
    Wave pad{1.0f, 0.3f, 0.12f, 0.04f};
    Wave pluck{1.0f, 0.22f, 0.08f, 0.03f};
    std::vector<float> out;
    std::vector<float> melody;
    std::vector<float> beat;
    std::vector<float> looped;
    std::uint32_t dronePhase[2] = {0, 0};
};

MusicRender::MusicRender() : parts_(std::make_unique<Parts>()) {}

MusicRender::~MusicRender() = default;

bool MusicRender::done() const {
    return stage_ == Stage::Done;
}

bool MusicRender::step() {
    Parts& p = *parts_;
    switch (stage_) {
    case Stage::Clear: {
        // A minute of silence for the mix and one for the melody, a few megabytes a step: a
        // phone takes a good part of a frame to clear each.
        const std::size_t total = dsp::frames(kLoopSeconds) + dsp::frames(kOverrun);
        if (p.out.capacity() < total) {
            p.out.reserve(total);
            p.melody.reserve(total);
        }
        std::vector<float>& buffer = p.out.size() < total ? p.out : p.melody;
        buffer.resize(std::min(total, buffer.size() + kClearPerStep), 0.0f);
        if (p.melody.size() == total) stage_ = Stage::Chords;
        break;
    }
    case Stage::Chords: {
        // Each two-bar chord is rendered once and laid down in both passes.
        const float hold = static_cast<float>(2.0 * kBar) - 1.5f;
        const Shape padShape{1.5f, hold, 2.2f};
        const int chord = index_;
        std::vector<float> part(dsp::frames(padShape.seconds() + 0.1), 0.0f);
        const float root = midiHz(kChordRoots[chord]);
        addNote(part, p.warm, 0.0, root, 0.2f, {0.02f, 0.0f, 1.6f});
        addNote(part, p.warm, kBar, root, 0.14f, {0.02f, 0.0f, 1.4f});
        for (int note : kChords[chord]) {
            // Two voices a hair apart in pitch make the pad breathe.
            const float hz = midiHz(note);
            addNote(part, p.pad, 0.0, hz * 1.0015f, 0.035f, padShape);
            addNote(part, p.pad, 0.0, hz * 0.9985f, 0.035f, padShape);
        }
        for (int pass = 0; pass < kBars / 8; ++pass)
            addScaled(p.out, part, (pass * 8 + chord * 2) * kBar, 1.0f);
        next(4, Stage::Beats);
        break;
    }
    case Stage::Beats: {
        // The pulse starts light and firms up after the first four bars.
        if (p.beat.empty()) p.beat = beatShape();
        for (int n = index_ * kBeatsPerStep; n < (index_ + 1) * kBeatsPerStep; ++n) {
            const double at = n * kBeat;
            const float level = n < 16 ? 0.22f : 0.34f;
            addScaled(p.out, p.beat, at, level);
            addScaled(p.out, p.beat, at + 0.27, level * 0.55f);
        }
        next(kBars * 4 / kBeatsPerStep, Stage::Melody);
        break;
    }
    case Stage::Melody: {
        const int count = static_cast<int>(std::size(kMelody));
        for (int i = index_ * kNotesPerStep; i < std::min(count, (index_ + 1) * kNotesPerStep);
             ++i) {
            const MelodyNote& m = kMelody[i];
            const double at = m.bar * kBar + m.beat * kBeat;
            addNote(p.melody, p.pluck, at, midiHz(m.midi), 0.17f,
                    {0.006f, 0.0f, 0.45f + 0.3f * m.beats});
        }
        next((count + kNotesPerStep - 1) / kNotesPerStep, Stage::Echo);
        break;
    }
    case Stage::Echo: {
        // A soft echo three quarters of a beat behind gives the melody room.
        const std::size_t echo = dsp::frames(0.75 * kBeat);
        const std::size_t first = static_cast<std::size_t>(index_) * kChunk;
        const std::size_t last = std::min(p.out.size(), first + kChunk);
        for (std::size_t i = first; i < last; ++i) {
            p.out[i] += p.melody[i];
            if (i >= echo) p.out[i] += 0.3f * p.melody[i - echo];
            if (i >= 2 * echo) p.out[i] += 0.12f * p.melody[i - 2 * echo];
        }
        next(static_cast<int>((p.out.size() + kChunk - 1) / kChunk), Stage::Fold);
        break;
    }
    case Stage::Fold: {
        dsp::foldLoop(p.out, dsp::frames(kLoopSeconds));
        p.looped = std::move(p.out);
        p.melody = {};
        next(1, Stage::Drone);
        break;
    }
    case Stage::Drone: {
        // The drone is steady, not a note: it goes on the folded loop so it is not doubled.
        const std::size_t first = static_cast<std::size_t>(index_) * kChunk;
        const std::size_t last = std::min(p.looped.size(), first + kChunk);
        for (int v = 0; v < 2; ++v) {
            const std::uint32_t inc = phaseStep(kDroneHz[v]);
            // The swell repeats every 30 s.
            auto swell = [&](std::size_t i) {
                return kDroneLevel[v] *
                       (0.75f + 0.25f * dsp::sine(dsp::timeAt(i) / 30.0 + 0.5 * v));
            };
            for (std::size_t b = first; b < last; b += kBlock) {
                const std::size_t len = std::min(kBlock, last - b);
                addWave(p.looped.data() + b, len, p.warm.table.data(), p.dronePhase[v], inc,
                        swell(b), swell(b + len));
            }
        }
        next(static_cast<int>((p.looped.size() + kChunk - 1) / kChunk), Stage::Level);
        break;
    }
    case Stage::Level:
        dsp::normalize(p.looped, 0.45f);
        next(1, Stage::Done);
        break;
    case Stage::Done:
        break;
    }
    return done();
}

void MusicRender::next(int steps, Stage after) {
    if (++index_ < steps) return;
    index_ = 0;
    stage_ = after;
}

std::vector<float> MusicRender::take() {
    while (!step()) {
    }
    return std::move(parts_->looped);
}

double musicLoopSeconds() {
    return kLoopSeconds;
}

std::vector<float> musicLoop() {
    return MusicRender().take();
}

} // namespace content::recipes
