// Headless play and level loads, as the headless host runs them (the bot playing, the ad
// simulation ticking, no drawing).
//
// Play: every level from the end of its intro until the level ends or a minute has passed, the
// game's frame timed apart from the bot's decisions. The figures are the heaviest level's frames
// per second without the bot, the bot's share of its host frames, and the mean frame of the
// real heaviest levels (4 and 8, as the content builds them) against a phone's frame budget.
//
// Loads: the loading screen's start to the level scene's first frame, frames run back to back,
// so the screen's one-second presentation costs only its frames' work.

#include "levelplay/Helper.h"
#include "levelplay/LoadingSlot.h"
#include "platform/core/Log.h"
#include "support/BenchSummary.h"
#include "support/ChildRun.h"
#include "support/LevelRun.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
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

// Each load runs in a fresh child process that has been through the main menu first, as a
// player has: what the level needs made for the first time (its screens, its models) counts,
// the sounds and textures of the menu do not.
constexpr const char* kLoadChildEnv = "LONGSHOT_LEVEL_LOAD_CHILD"; // "<level> <folder>"
constexpr const char* kLoadChildBenchmark = "LevelLoadChild";
constexpr const char* kLoadFile = "load-ms";

/// The loading screen's first frame to the level scene's first frame, ms; -1 if it never came.
double timeLoad(int level) {
    bench::LevelRunSetup setup;
    setup.bot = false;
    setup.scene = Helper::Scenes::MainMenu;
    {
        bench::LevelRun menu(level, setup);
        std::string error;
        if (!menu.start(error)) return -1.0;
        menu.frame();
    }
    LoadingSlot::Scene = Helper::Scenes::Levels;
    setup.scene = Helper::Scenes::Loading;
    bench::LevelRun run(level, setup);
    const std::int64_t begin = bench::nowNs();
    std::string error;
    if (!run.start(error)) return -1.0;
    eng::Engine& engine = run.engine();
    for (int frames = 0;
         frames < kLoadFrames && engine.scenes().activeName() != Helper::Scenes::Levels; ++frames)
        run.frame();
    run.frame(); // the level scene's first frame
    if (engine.scenes().activeName() != Helper::Scenes::Levels) return -1.0;
    return static_cast<double>(bench::nowNs() - begin) / 1e6;
}

void loadChild(benchmark::State&) {
    eng::Log::setConsoleEnabled(false);
    std::istringstream job(std::getenv(kLoadChildEnv));
    int level = 0;
    std::string folder;
    job >> level >> folder;
    const double ms = timeLoad(level);
    std::ofstream(std::filesystem::path(folder) / kLoadFile) << ms;
    std::_Exit(ms < 0.0 ? 1 : 0);
}

const bool kLoadChildRegistered = [] {
    if (std::getenv(kLoadChildEnv) != nullptr)
        benchmark::RegisterBenchmark(kLoadChildBenchmark, loadChild);
    return true;
}();

void BM_LevelLoad(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    bench::ScratchDir folder("longshot-level-load");
    for (auto _ : state) {
        std::int64_t spawned = 0;
        const std::string job = std::to_string(level) + " " + folder.path().string();
        double ms = -1.0;
        if (bench::runChild(kLoadChildBenchmark, kLoadChildEnv, job, spawned))
            std::ifstream(folder.path() / kLoadFile) >> ms;
        if (ms < 0.0) {
            state.SkipWithError("the level did not load in the child");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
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
