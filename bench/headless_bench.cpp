// Headless play and level loads, as the headless host runs them (the bot playing, the ad
// simulation ticking, no drawing).
//
// Play: every level from the end of its intro until the level ends or a minute has passed, the
// game's frame timed apart from the bot's decisions. The figures are the heaviest level's frames
// per second without the bot, the bot's share of its host frames, and the mean frame of the
// real heaviest levels (4 and 8, as the content builds them) against a phone's frame budget.
//
// Loads: the loading screen's first frame to the level scene's first frame, frames run back to
// back, so the screen's one-second presentation costs only its frames' work. The process has
// been through the main menu first, as a player has, so the sounds and textures exist.

#include "content/SceneNames.h"
#include "levelplay/LoadingSlot.h"
#include "platform/core/Log.h"
#include "support/BenchSummary.h"
#include "support/LevelRun.h"

#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace {

constexpr int kLevels = 8;
constexpr int kFps = 60;
constexpr int kIntroFrames = 10 * kFps;    // longer than any level's intro
constexpr int kMaxPlayFrames = 60 * kFps;  // one minute of play at most
constexpr int kLoadFrames = 5 * kFps;      // far longer than the loading screen
constexpr int kHeavyLevels[] = {4, 8};     // the most enemies at once
constexpr double kFrameBudgetUs = 16667.0; // one frame at 60 frames per second

/// What one level's play cost, filled by BM_HeadlessLevel.
struct PlayCost {
    double engineUsPerFrame = 0.0;
    double botUsPerFrame = 0.0;
};
std::map<int, PlayCost>& playCosts() {
    static std::map<int, PlayCost> costs;
    return costs;
}

std::string levelBenchmark(const char* name, int level, const char* suffix) {
    return std::string(name) + "/level:" + std::to_string(level) + suffix;
}

void BM_HeadlessLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    eng::Log::setConsoleEnabled(false);
    for (auto _ : state) {
        bench::LevelRun run(level);
        std::string error;
        if (!run.start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        if (!run.runUntilPlay(kIntroFrames)) {
            state.SkipWithError("play did not start after the intro");
            break;
        }
        std::int64_t engineNs = 0, botNs = 0;
        int frames = 0;
        while (frames < kMaxPlayFrames && bench::LevelRun::playing()) {
            const bench::FrameCost cost = run.frame();
            engineNs += cost.engineNs;
            botNs += cost.botNs;
            ++frames;
        }
        state.SetIterationTime(static_cast<double>(engineNs) / 1e9 / frames);
        playCosts()[level] = {static_cast<double>(engineNs) / 1e3 / frames,
                              static_cast<double>(botNs) / 1e3 / frames};
        state.counters["play_frames"] = frames;
        if (const GameManager* gm = GameManager::Instance.get())
            state.counters["kills"] = gm->enemyKillCounter;
    }
    eng::Log::setConsoleEnabled(true);
}
BENCHMARK(BM_HeadlessLevel)
    ->ArgName("level")
    ->DenseRange(1, kLevels)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

/// Once per process: the main menu's first frame, which makes what every later scene shares.
void passThroughTheMenu() {
    static const bool passed = [] {
        bench::LevelRunSetup setup;
        setup.bot = false;
        setup.scene = content::kBuildList[1];
        bench::LevelRun menu(1, setup);
        std::string error;
        if (menu.start(error)) menu.frame();
        return true;
    }();
    (void)passed;
}

void BM_LevelLoad(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    eng::Log::setConsoleEnabled(false);
    passThroughTheMenu();
    bench::LevelRunSetup setup;
    setup.bot = false;
    setup.scene = content::kBuildList[4];
    for (auto _ : state) {
        LoadingSlot::Scene = Helper::Scenes::Levels;
        bench::LevelRun run(level, setup);
        std::string error;
        if (!run.start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        eng::Engine& engine = run.engine();
        const std::int64_t begin = bench::nowNs();
        int frames = 0;
        while (frames < kLoadFrames && engine.scenes().activeName() != Helper::Scenes::Levels) {
            run.frame();
            ++frames;
        }
        run.frame(); // the level scene's first frame
        const std::int64_t end = bench::nowNs();
        if (engine.scenes().activeName() != Helper::Scenes::Levels) {
            state.SkipWithError("the loading screen never let the level in");
            break;
        }
        state.SetIterationTime(static_cast<double>(end - begin) / 1e9);
        state.counters["objects"] = static_cast<double>(engine.allObjects().size());
        state.counters["frames"] = frames;
    }
    eng::Log::setConsoleEnabled(true);
}
BENCHMARK(BM_LevelLoad)
    ->ArgName("level")
    ->DenseRange(1, kLevels)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results& r, bench::Figures& f) {
    int heaviest = 0;
    PlayCost slowest;
    for (const auto& [level, cost] : playCosts())
        if (cost.engineUsPerFrame > slowest.engineUsPerFrame) {
            slowest = cost;
            heaviest = level;
        }
    if (heaviest != 0) {
        f.set("headless_frames_per_s", 1e6 / slowest.engineUsPerFrame);
        f.set("headless_heaviest_level", heaviest);
        f.set("headless_bot_share",
              slowest.botUsPerFrame / (slowest.botUsPerFrame + slowest.engineUsPerFrame));
    }
    double heavy = 0.0;
    for (int level : kHeavyLevels)
        if (auto it = playCosts().find(level); it != playCosts().end())
            heavy = std::max(heavy, it->second.engineUsPerFrame);
    if (heavy > 0.0) {
        f.set("level_frame_heavy_us", heavy);
        f.set("level_frame_heavy_budget_ratio", heavy / kFrameBudgetUs);
    }
    double load = 0.0;
    for (int level = 1; level <= kLevels; ++level)
        load = std::max(load,
                        r.ns(levelBenchmark("BM_LevelLoad", level, "/iterations:3/manual_time")));
    if (load > 0.0) f.set("level_load_ms", load / 1e6);
})
