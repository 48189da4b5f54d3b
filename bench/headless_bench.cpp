// Headless play speed: host frames of each level per second of wall time, as the headless host
// runs them (the bot playing, the ad simulation ticking, no drawing), over the first minute of
// play after the intro. The figure is the heaviest level's.

#include "app/Bot.h"
#include "app/GameApp.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PrefStore.h"
#include "support/BenchSummary.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace eng;

constexpr int kLevels = 8;
constexpr int kFps = 60;
constexpr int kIntroFrames = 10 * kFps; // longer than any level's intro
constexpr int kTimedFrames = 60 * kFps; // one minute of play

std::string levelBenchmark(int level) {
    return "BM_HeadlessLevel/level:" + std::to_string(level) +
           "/iterations:" + std::to_string(kTimedFrames);
}

// One host frame, as the headless host runs it.
class HostFrame {
  public:
    explicit HostFrame(Engine& engine) : engine_(engine), bot_(engine) {}
    void operator()() {
        const double now = frame_ * dt_;
        ads_.beginFrame(now);
        if (!ads_.suspendsGame()) {
            bot_.step(dt_);
            engine_.frame(dt_);
        }
        ++frame_;
        ads_.endFrame(frame_ * dt_);
    }

  private:
    Engine& engine_;
    Bot bot_;
    adsdk::AdSimulation& ads_ = adsdk::AdSimulation::instance();
    const float dt_ = 1.0f / kFps;
    long frame_ = 0;
};

void BM_HeadlessLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Log::setConsoleEnabled(false);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("longshot-headless-bench-" + std::to_string(std::random_device{}()));
    HostOptions options;
    options.headless = true;
    options.dataDir = data.string();
    options.scene = Helper::Scenes::Levels;
    options.seed = 1;
    options.fps = kFps;
    adsdk::AdSimulation::resetInstance(); // nothing left over from an earlier app in this process
    {
        GameApp app(options);
        Engine& engine = app.engine();
        engine.setPrefs(std::make_unique<PrefStore>());
        engine.prefs().setInt(Helper::PrefKeys::Level, level);
        engine.prefs().setInt(Helper::PrefKeys::SelectedGun, 0);
        std::string error;
        if (!app.start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        HostFrame frame(engine);
        for (int i = 0; i < kIntroFrames; ++i)
            frame();
        GameManager* gm = GameManager::Instance.get();
        if (!gm || !gm->gameStarted) {
            state.SkipWithError("play did not start after the intro");
            return;
        }
        for (auto _ : state)
            frame();
        state.counters["kills"] = gm->enemyKillCounter;
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_HeadlessLevel)
    ->ArgName("level")
    ->DenseRange(1, kLevels)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results& r, bench::Figures& f) {
    int heaviest = 0;
    double slowest = 0.0;
    for (int level = 1; level <= kLevels; ++level) {
        const double ns = r.ns(levelBenchmark(level));
        if (ns > slowest) {
            slowest = ns;
            heaviest = level;
        }
    }
    if (heaviest == 0) return;
    f.set("headless_frames_per_s", 1e9 / slowest);
    f.set("headless_heaviest_level", heaviest);
})
