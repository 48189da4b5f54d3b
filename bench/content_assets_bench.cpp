// What making the game's sounds, textures and models costs at start-up.

#include "content/assets/Models.h"
#include "content/assets/Sounds.h"
#include "content/assets/Textures.h"
#include "platform/core/Engine.h"
#include "support/BenchSummary.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Sounds(benchmark::State& state) {
    for (auto _ : state) {
        // The set is built from nothing on each pass and destroyed at the end of the loop body, so
        // the time covers its teardown as well.
        content::Sounds s = content::Sounds::build();
        benchmark::DoNotOptimize(s.music);
    }
}
// Real time makes the library count by the wall clock instead of the main thread's CPU time, so
// work done on other threads, or waiting for it, would count.
BENCHMARK(BM_Sounds)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_Textures(benchmark::State& state) {
    for (auto _ : state) {
        content::Textures t = content::Textures::build();
        benchmark::DoNotOptimize(t.scopeOverlay);
    }
}
BENCHMARK(BM_Textures)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A level's worth of people and machines. The meshes are made once per process and shared
// after: the first build makes them (it runs first, once, in a fresh process), the rest re-use.
void buildLevelModels(eng::Engine& engine) {
    eng::GameObject& root = engine.createObject("Level");
    for (int i = 0; i < 20; ++i)
        content::models::soldier(root.createChild("Soldier"));
    for (int i = 0; i < 3; ++i)
        content::models::truck(root.createChild("Truck"));
    content::models::helicopter(root.createChild("Helicopter"));
    for (int i = 0; i < 5; ++i)
        content::models::rifle(root.createChild("Rifle"), i);
    engine.destroy(root);
    engine.flush();
}

/// An engine with an empty scene loaded.
void openScene(eng::Engine& engine) {
    engine.scenes().addScene("Bench", nullptr);
    engine.scenes().load("Bench");
    engine.flush();
}

void BM_ModelsLevelFirstBuild(benchmark::State& state) {
    eng::Engine engine;
    openScene(engine);
    for (auto _ : state)
        buildLevelModels(engine);
}
BENCHMARK(BM_ModelsLevelFirstBuild)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_ModelsLevel(benchmark::State& state) {
    eng::Engine engine;
    openScene(engine);
    for (auto _ : state)
        buildLevelModels(engine);
}
BENCHMARK(BM_ModelsLevel)->Unit(benchmark::kMicrosecond);

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results& results, bench::Figures& figures) {
    figures.set("content_sounds_ms", results.us("BM_Sounds/min_time:1.000/real_time") / 1000.0);
    figures.set("content_textures_ms", results.us("BM_Textures/min_time:1.000") / 1000.0);
    figures.set("content_models_level_us", results.us("BM_ModelsLevel"));
    if (results.ns("BM_ModelsLevelFirstBuild/iterations:1") > 0)
        figures.set("content_models_level_build_us",
                    results.us("BM_ModelsLevelFirstBuild/iterations:1"));
})
