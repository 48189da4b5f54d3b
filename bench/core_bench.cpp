// Frame hooks against a plain loop of virtual calls, and the scheduler under a deep queue.

#include "platform/core/Engine.h"
#include "support/BenchSummary.h"
#include "support/PlainObjects.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kObjects = 10000;

class Counter : public eng::Component {
    ENG_COMPONENT(Counter, eng::Component)
  public:
    void onUpdate() override { value += 1.0f; }
    float value = 0.0f;
};

// Only the frame-hook pass: one frame without physics or scheduled work.
void BM_FrameHooks(benchmark::State& state) {
    eng::Engine engine;
    engine.scenes().addScene("bench", [](eng::Scene& s) {
        for (int i = 0; i < kObjects; ++i)
            s.createObject("o").addComponent<Counter>();
    });
    engine.scenes().load(0);
    engine.flush();
    engine.time().fixedDeltaTime = 1e9f; // keep physics steps out of the measurement
    engine.frame(0.0f);
    for (auto _ : state)
        engine.frame(0.0f);
    benchmark::DoNotOptimize(engine.findObjectOfType<Counter>()->value);
}
BENCHMARK(BM_FrameHooks);

void BM_PlainLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<bench::PlainBase>> objects;
    for (int i = 0; i < kObjects; ++i)
        objects.push_back(bench::makePlain());
    for (auto _ : state) {
        for (auto& o : objects)
            o->update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop);

class Target : public eng::Component {
    ENG_COMPONENT(Target, eng::Component)
  public:
    static void bindMethods(eng::MethodBinder<Target>& b) { b.bind("Ping", &Target::Ping); }
    void Ping() { ++pings; }
    int pings = 0;
};

// 10,000 pending delayed calls, of which 100 fall due each frame; due calls are re-armed far
// in the future so the queue stays 10,000 deep.
void BM_Scheduler10kPending(benchmark::State& state) {
    eng::Engine engine;
    engine.scenes().addScene("bench", [](eng::Scene&) {});
    engine.scenes().load(0);
    engine.flush();
    auto& t = engine.createObject("t").addComponent<Target>();
    engine.time().fixedDeltaTime = 1e9f;
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 9900; ++i)
        t.invoke("Ping", 1e6f + static_cast<float>(i));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100; ++i)
            t.invoke("Ping", dt * 0.5f);
        state.ResumeTiming();
        engine.frame(dt);
    }
    benchmark::DoNotOptimize(t.pings);
}
BENCHMARK(BM_Scheduler10kPending);

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results& r, bench::Figures& f) {
    if (r.ns("BM_PlainLoop") > 0)
        f.set("hooks_vs_plain_loop", r.ns("BM_FrameHooks") / r.ns("BM_PlainLoop"));
    f.set("scheduler_10k_pending_us", r.us("BM_Scheduler10kPending"));
})
