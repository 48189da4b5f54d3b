// The mixer under a busy scene: 32 voices, one 10 ms block per iteration.

#include "platform/audio/Mixer.h"
#include "support/BenchSummary.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = eng::Mixer::kDefaultSampleRate;
constexpr int kBlockFrames = kRate / 100;
constexpr int kVoices = 32;

eng::AudioClipPtr noiseClip(const char* name, int rate, int channels, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate) * channels);
    std::uint32_t x = 12345;
    for (float& v : s) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<float>(x >> 8) / static_cast<float>(1 << 24) - 0.5f;
    }
    return eng::AudioClip::fromSamples(name, rate, channels, std::move(s));
}

// A level's worth of sound: a stereo music loop, looping engines and rotors, and one-shots at
// several pitches and rates, half of them placed in the world around the listener.
void BM_Mixer32Voices(benchmark::State& state) {
    eng::Mixer mixer(kRate, 64);
    auto music = noiseClip("music", 44100, 2, 8.0f);
    auto loop = noiseClip("engine", kRate, 1, 1.3f);
    auto shot = noiseClip("shot", 22050, 1, 600.0f); // long enough never to end in the run
    eng::VoiceParams m;
    m.loop = true;
    m.volume = 0.4f;
    mixer.play(music, m);
    for (int i = 1; i < kVoices; ++i) {
        eng::VoiceParams p;
        p.loop = i % 3 == 0;
        p.pitch = i % 4 == 0 ? 1.0f : 0.8f + 0.05f * static_cast<float>(i % 7);
        p.volume = 0.3f;
        p.spatial = i % 2 == 0;
        float a = static_cast<float>(i) * 0.7f;
        p.position = {30.0f * std::cos(a), 0.0f, 30.0f * std::sin(a)};
        p.minDistance = 5.0f;
        mixer.play(p.loop ? loop : shot, p);
    }
    std::vector<float> out(static_cast<std::size_t>(kBlockFrames) * eng::Mixer::kOutputChannels);
    for (auto _ : state) {
        mixer.mix(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Mixer32Voices);

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results& r, bench::Figures& f) {
    f.set("mixer_32_voices_us", r.us("BM_Mixer32Voices"));
})
