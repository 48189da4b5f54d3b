// The size of a replay: a minute of level 1 played by the bot, recorded by the headless host
// as `--record` does, from the level scene's first frame.

#include "app/GameApp.h"
#include "app/HeadlessHost.h"
#include "levelplay/Helper.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "support/BenchSummary.h"
#include "support/LevelRun.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

double& replayBytes() {
    static double bytes = 0.0;
    return bytes;
}

void BM_ReplayMinuteOfLevel1(benchmark::State& state) {
    eng::Log::setConsoleEnabled(false);
    for (auto _ : state) {
        bench::ScratchDir data("longshot-replay-bench");
        app::HostOptions o;
        o.headless = true;
        o.dataDir = data.path().string();
        o.scene = Helper::Scenes::Levels;
        o.seed = 1;
        o.bot = true;
        o.seconds = 60.0;
        o.recordFile = (data.path() / "minute.replay").string();
        app::GameApp app(o);
        app.engine().setPrefs(std::make_unique<eng::PrefStore>());
        app.engine().prefs().setInt(Helper::PrefKeys::Level, 1);
        std::string error;
        if (!app.start(error, true)) {
            state.SkipWithError(error.c_str());
            break;
        }
        if (app::runHeadlessHost(app, {}) != 0) {
            state.SkipWithError("the replay was not written");
            break;
        }
        replayBytes() = static_cast<double>(std::filesystem::file_size(o.recordFile));
    }
    state.counters["bytes"] = replayBytes();
}
BENCHMARK(BM_ReplayMinuteOfLevel1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results&, bench::Figures& f) {
    f.set("replay_bytes_per_minute", replayBytes());
})
