// The particle pool under a busy fire fight: a full pool stepped once per frame, one impact's
// burst, the same burst into a full pool, and a bullet-time frame: the wake of a bullet that
// flies 30 units a frame laid into a full pool, then the step.

#include "platform/fx/ParticleSystem.h"
#include "support/BenchSummary.h"

#include <benchmark/benchmark.h>

namespace {

eng::ParticleBurst dust() {
    eng::ParticleBurst b;
    b.count = 12;
    b.speedMin = 1.0f;
    b.speedMax = 4.0f;
    b.spreadDegrees = 50.0f;
    b.lifeMin = b.lifeMax = 1e6f; // nothing dies while it is measured
    b.gravity = 9.81f;
    b.drag = 2.0f;
    return b;
}

void BM_ParticleStepFullPool(benchmark::State& state) {
    eng::ParticleSystem fx;
    while (static_cast<int>(fx.particles().size()) < fx.capacity())
        fx.emit(dust(), {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    for (auto _ : state) {
        fx.step(1.0f / 60.0f);
        benchmark::DoNotOptimize(fx.particles().data());
    }
}
BENCHMARK(BM_ParticleStepFullPool);

void BM_ParticleImpactBurst(benchmark::State& state) {
    eng::ParticleSystem fx;
    float x = 0.0f;
    for (auto _ : state) {
        if (static_cast<int>(fx.particles().size()) + 12 > fx.capacity()) fx.clear();
        fx.emit(dust(), {x += 0.01f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        benchmark::DoNotOptimize(fx.particles().data());
    }
}
BENCHMARK(BM_ParticleImpactBurst);

// Each new particle takes an old one's place.
void BM_ParticleBurstIntoFullPool(benchmark::State& state) {
    eng::ParticleSystem fx;
    while (static_cast<int>(fx.particles().size()) < fx.capacity())
        fx.emit(dust(), {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    float x = 0.0f;
    for (auto _ : state) {
        fx.emit(dust(), {x += 0.01f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        benchmark::DoNotOptimize(fx.particles().data());
    }
}
BENCHMARK(BM_ParticleBurstIntoFullPool);

void BM_ParticleBulletTimeFrame(benchmark::State& state) {
    eng::ParticleSystem fx;
    eng::ParticleBurst wake = dust();
    wake.count = 1;
    wake.lifeMin = 0.45f;
    wake.lifeMax = 0.7f;
    constexpr float kPerFrame = 30.0f, kDensity = 14.0f, kGameStep = 0.25f / 60.0f;
    float z = 0.0f;
    for (auto _ : state) {
        fx.emitAlong(wake, {0.0f, 1.0f, z}, {0.0f, 1.0f, z + kPerFrame}, kDensity,
                     {0.0f, 1.0f, 0.0f});
        z += kPerFrame;
        fx.step(kGameStep);
        benchmark::DoNotOptimize(fx.particles().data());
    }
}
BENCHMARK(BM_ParticleBulletTimeFrame);

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results& r, bench::Figures& f) {
    f.set("particles_step_full_pool_us", r.us("BM_ParticleStepFullPool"));
    f.set("particle_impact_burst_us", r.us("BM_ParticleImpactBurst"));
    f.set("particle_burst_into_full_pool_us", r.us("BM_ParticleBurstIntoFullPool"));
    f.set("particles_bullet_time_frame_us", r.us("BM_ParticleBulletTimeFrame"));
})
