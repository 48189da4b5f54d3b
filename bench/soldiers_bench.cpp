// Linear growth: 1,000 and 5,000 stationary soldiers as the level builders make them (figure,
// animator, hit receivers, mover), one in ten of them firing, with the engine services the
// game installs. Five times the soldiers should cost about five times as much in each of: the
// level's first frame (every soldier's first step), a frame of play later on, and the unload.
// Each frame is 0.02 s long and so runs exactly one physics step.

#include "content/levels/LevelBuild.h"
#include "content/levels/LevelEnemies.h"
#include "enemies/EnemyRules.h"
#include "enemies/Enemy_static.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelManager.h"
#include "levelplay/Player_EnergyBar.h"
#include "levelplay/Score_Count.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "support/BenchSummary.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr int kFiringEvery = 10;
constexpr float kSpacing = 4.0f;
constexpr int kWarmUpFrames = 200; // every first step done, the firing rhythm under way
constexpr int kFrameRounds = 5;
// Side by side: blocks of frames of each field in turn, the first frames of a block (the
// caches still full of the other field) left out.
constexpr int kSideRounds = 8;
constexpr int kSideBlock = 25;
constexpr int kSideSettle = 5;

void buildField(eng::Scene& s, int soldiers) {
    s.createObject("GameManager").addComponent<GameManager>();
    LevelData record;
    record.enemyCount = soldiers + 1;
    record.time = 1 << 20;
    s.createObject("LevelManager").addComponent<LevelManager>().levelData = {record};
    s.createObject("Score").addComponent<Score_Count>();
    s.createObject("PlayerHealth").addComponent<Player_EnergyBar>().player_health = 1 << 30;
    s.createObject("Player").setTag(rules::kPlayerTag);

    content::levels::LevelBuild level;
    level.root = &content::levels::addLevelRoot(s, 1, content::levels::goldenHour());
    content::levels::addGround(*level.root, {});
    const int across = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(soldiers))));
    for (int i = 0; i < soldiers; ++i) {
        const eng::Vec3 at{static_cast<float>(i % across - across / 2) * kSpacing, 0.0f,
                           40.0f + static_cast<float>(i / across) * kSpacing};
        eng::GameObject& o =
            content::levels::addSentry(level, "Soldier" + std::to_string(i), at, 180.0f);
        if (i % kFiringEvery == 0) o.getComponent<Enemy_static>()->isshooting = true;
    }
    // The screens come after the levels, as in the level scene.
    s.createObject(rules::kScoreLabelName).addComponent<eng::Label>();
    level.root->setActive(true);
}

// An engine as the game sets it up, with the field and an empty scene in its build list.
class Field {
  public:
    explicit Field(int soldiers) {
        eng::AudioSystem::install(engine);
        eng::PhysicsWorld::of(engine);
        eng::UiSystem::install(engine);
        eng::Input::install(engine);
        engine.scenes().addScene("field", [soldiers](eng::Scene& s) { buildField(s, soldiers); });
        engine.scenes().addScene("empty", [](eng::Scene&) {});
    }
    void load() {
        engine.scenes().load(0);
        engine.flush();
    }
    void unload() {
        engine.scenes().load(1);
        engine.flush();
    }
    eng::Engine engine;
};

void BM_SoldiersFirstFrame(benchmark::State& state) {
    eng::Log::setConsoleEnabled(false);
    Field field(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        field.load();
        state.ResumeTiming();
        field.engine.frame(kStep);
        state.PauseTiming();
        field.unload();
        state.ResumeTiming();
    }
    eng::Log::setConsoleEnabled(true);
}

void BM_SoldiersFrame(benchmark::State& state) {
    eng::Log::setConsoleEnabled(false);
    Field field(static_cast<int>(state.range(0)));
    field.load();
    for (int i = 0; i < kWarmUpFrames; ++i)
        field.engine.frame(kStep);
    for (auto _ : state)
        field.engine.frame(kStep);
    state.counters["objects"] =
        static_cast<double>(field.engine.scenes().activeScene()->objectCount());
    eng::Log::setConsoleEnabled(true);
}

// The frame of 1,000 and of 5,000 measured in turns within one run, so that both meet the
// same machine: a crowd that outgrows the caches waits on memory that the rest of the machine
// shares, and two runs apart can meet different neighbours. Medians of single frames.
struct SideBySide {
    double small = 0.0; // microseconds a frame
    double large = 0.0;
};
SideBySide sideBySide;

double frameMicros(eng::Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    engine.frame(kStep);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_SoldiersFrameSideBySide(benchmark::State& state) {
    eng::Log::setConsoleEnabled(false);
    Field small(1000);
    Field large(5000);
    for (Field* f : {&small, &large}) {
        f->load();
        for (int i = 0; i < kWarmUpFrames; ++i)
            f->engine.frame(kStep);
    }
    for (auto _ : state) {
        std::vector<double> times[2];
        for (int round = 0; round < kSideRounds; ++round) {
            for (int k = 0; k < 2; ++k) {
                eng::Engine& engine = (k == 0 ? small : large).engine;
                for (int i = 0; i < kSideBlock; ++i) {
                    const double us = frameMicros(engine);
                    if (i >= kSideSettle) times[k].push_back(us);
                }
            }
        }
        sideBySide = {median(times[0]), median(times[1])};
    }
    state.counters["frame_us_1000"] = sideBySide.small;
    state.counters["frame_us_5000"] = sideBySide.large;
    state.counters["ratio"] = sideBySide.large / sideBySide.small;
    eng::Log::setConsoleEnabled(true);
}

void BM_SoldiersUnload(benchmark::State& state) {
    eng::Log::setConsoleEnabled(false);
    Field field(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        field.load();
        field.engine.frame(kStep);
        state.ResumeTiming();
        field.unload();
    }
    eng::Log::setConsoleEnabled(true);
}

// Building a field is slow, so the first-frame and unload runs take a few rounds only.
BENCHMARK(BM_SoldiersFirstFrame)
    ->ArgName("soldiers")
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);
// Each size on its own, as a profiler runs one; the figures come from the side-by-side run.
BENCHMARK(BM_SoldiersFrame)
    ->ArgName("soldiers")
    ->Arg(1000)
    ->Arg(5000)
    ->Repetitions(kFrameRounds)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoldiersFrameSideBySide)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoldiersUnload)
    ->ArgName("soldiers")
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

} // namespace

// Benchmark names carry their iteration count when it is fixed.
LONGSHOT_BENCH_MAIN([](const bench::Results& r, bench::Figures& f) {
    auto ratio = [&](const std::string& figure, const std::string& small,
                     const std::string& large) {
        const double a = r.us(small);
        const double b = r.us(large);
        if (a > 0.0 && b > 0.0) f.set(figure, b / a);
    };
    if (sideBySide.small > 0.0 && sideBySide.large > 0.0) {
        f.set("soldiers_1000_frame_us", sideBySide.small);
        f.set("soldiers_5000_frame_us", sideBySide.large);
        f.set("soldiers_5000_vs_1000_frame_ratio", sideBySide.large / sideBySide.small);
    }
    ratio("soldiers_5000_vs_1000_first_frame_ratio",
          "BM_SoldiersFirstFrame/soldiers:1000/iterations:3",
          "BM_SoldiersFirstFrame/soldiers:5000/iterations:3");
    ratio("soldiers_5000_vs_1000_unload_ratio", "BM_SoldiersUnload/soldiers:1000/iterations:3",
          "BM_SoldiersUnload/soldiers:5000/iterations:3");
})
