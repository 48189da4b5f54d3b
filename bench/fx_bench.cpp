// The particle pool under a busy fire fight: a full pool stepped once per frame, and one
// impact's burst.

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

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results& r, bench::Figures& f) {
    f.set("particles_step_full_pool_us", r.us("BM_ParticleStepFullPool"));
    f.set("particle_impact_burst_us", r.us("BM_ParticleImpactBurst"));
})
