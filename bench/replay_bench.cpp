// The size of a replay: a minute of level 1 played by the bot, recorded by the headless host
// as `--record` does, from the level scene's first frame; and the length of the run link that
// carries two minutes of it.

#include "app/GameApp.h"
#include "app/HeadlessHost.h"
#include "app/RunLink.h"
#include "levelplay/Helper.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "support/BenchSummary.h"
#include "support/LevelRun.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

namespace {

double& replayBytes() {
    static double bytes = 0.0;
    return bytes;
}

double& linkBytes() {
    static double bytes = 0.0;
    return bytes;
}

// The replay of `seconds` of level 1 played by the bot; empty (and the benchmark skipped) when
// it was not written.
std::string recordLevel1(benchmark::State& state, double seconds) {
    bench::ScratchDir data("longshot-replay-bench");
    app::HostOptions o;
    o.headless = true;
    o.dataDir = data.path().string();
    o.scene = Helper::Scenes::Levels;
    o.seed = 1;
    o.bot = true;
    o.seconds = seconds;
    o.recordFile = (data.path() / "run.replay").string();
    app::GameApp app(o);
    app.engine().setPrefs(std::make_unique<eng::PrefStore>());
    app.engine().prefs().setInt(Helper::PrefKeys::Level, 1);
    std::string error;
    if (!app.start(error, true)) {
        state.SkipWithError(error.c_str());
        return {};
    }
    if (app::runHeadlessHost(app, {}) != 0) {
        state.SkipWithError("the replay was not written");
        return {};
    }
    std::ifstream in(o.recordFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void BM_ReplayMinuteOfLevel1(benchmark::State& state) {
    eng::Log::setConsoleEnabled(false);
    for (auto _ : state)
        replayBytes() = static_cast<double>(recordLevel1(state, 60.0).size());
    state.counters["bytes"] = replayBytes();
}
BENCHMARK(BM_ReplayMinuteOfLevel1)->Unit(benchmark::kMillisecond)->Iterations(1);

// A two-minute level's link, to the page scripts/play --web serves.
void BM_ShareLinkTwoMinutesOfLevel1(benchmark::State& state) {
    eng::Log::setConsoleEnabled(false);
    for (auto _ : state) {
        const std::string replay = recordLevel1(state, 120.0);
        if (replay.empty()) break;
        linkBytes() =
            static_cast<double>(app::makeRunLink("http://127.0.0.1:8080/", replay).size());
    }
    state.counters["bytes"] = linkBytes();
}
BENCHMARK(BM_ShareLinkTwoMinutesOfLevel1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results&, bench::Figures& f) {
    f.set("replay_bytes_per_minute", replayBytes());
    f.set("share_link_bytes_level1_bot", linkBytes());
})
