// What the saves that keep a win, a kill's coins and a purchase on disk at once cost the frame
// that makes them: the bot plays levels to their win with a store on disk that holds a whole
// game's progress, and every save's time is booked to its frame.
//
// save_after_win_ms is the worst frame's saves together (the win's frame above all), to be held
// against one frame at 60 frames per second (save_after_win_vs_frame); save_per_kill_ms is the
// median of the frames that saved: what a save on each kill would add to every kill's frame.
//
// saves_level4_full_run counts the store's writes over a whole run of level 4 with the steady
// bot, past its win to the level's time limit: a store that writes only what changed writes a
// few dozen times, not on every frame after the win.

#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/store/PrefBackend.h"
#include "platform/store/PrefStore.h"
#include "support/BenchSummary.h"
#include "support/LevelRun.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int kIntroFrames = 10 * 60;
constexpr int kMaxPlayFrames = 90 * 60;
constexpr int kEndFrames = 4 * 60; // the win comes two real seconds after the last kill
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kLevelsPlayed[] = {1, 2, 3, 4};

// The file backend, with the time of each save added to the running frame's account.
class TimedBackend final : public eng::PrefBackend {
  public:
    explicit TimedBackend(std::filesystem::path file) : file_(std::move(file)) {}
    Loaded load(const WholeCheck& whole) override { return file_.load(whole); }
    eng::SaveFailure save(std::string_view bytes) override {
        const std::int64_t start = bench::nowNs();
        eng::SaveFailure error = file_.save(bytes);
        frameNs += bench::nowNs() - start;
        return error;
    }
    void flush() override { file_.flush(); }
    std::vector<std::string> lateFailures() override { return file_.lateFailures(); }
    SetAside setAside() override { return file_.setAside(); }
    std::string describe() const override { return file_.describe(); }

    std::int64_t frameNs = 0;

  private:
    eng::PrefFileBackend file_;
};

struct SaveCosts {
    double worstFrameMs = 0.0;
    std::vector<double> savingFrameMs;
    long level4Writes = -1;
};
SaveCosts& costs() {
    static SaveCosts c;
    return c;
}

// A store as a player who has played everything has it.
void fillFinishedGame(eng::PrefStore& prefs, int level) {
    for (int i = 0; i <= 8; ++i) {
        prefs.setInt("level" + std::to_string(i), 1);
        prefs.setInt("levelPlayed" + std::to_string(i), 1);
    }
    for (int g = 0; g < 5; ++g) {
        prefs.setInt("gun" + std::to_string(g), 1);
        prefs.setInt("TotalAmmo" + std::to_string(g), 40);
    }
    prefs.setInt(Helper::PrefKeys::Cash, 123456);
    prefs.setInt("TotalScore", 98765);
    prefs.setFloat("Sensitivity", 1.25f);
    prefs.setInt(Helper::PrefKeys::Level, level);
    prefs.setInt(Helper::PrefKeys::SelectedGun, 0);
}

void BM_SavesWhilePlaying(benchmark::State& state) {
    eng::Log::setConsoleEnabled(false);
    for (auto _ : state) {
        for (int level : kLevelsPlayed) {
            bench::LevelRun run(level);
            bench::ScratchDir dir("longshot-saves-bench");
            auto backend = std::make_unique<TimedBackend>(dir.path() / eng::PrefStore::kFileName);
            TimedBackend& timed = *backend;
            run.engine().setPrefs(std::make_unique<eng::PrefStore>(std::move(backend)));
            fillFinishedGame(run.engine().prefs(), level);
            std::string error;
            if (!run.start(error) || !run.runUntilPlay(kIntroFrames)) {
                state.SkipWithError("play did not start");
                return;
            }
            int after = 0;
            for (int f = 0; f < kMaxPlayFrames && after < kEndFrames; ++f) {
                timed.frameNs = 0;
                run.frame();
                const double ms = static_cast<double>(timed.frameNs) / 1e6;
                costs().worstFrameMs = std::max(costs().worstFrameMs, ms);
                if (timed.frameNs > 0) costs().savingFrameMs.push_back(ms);
                if (!bench::LevelRun::playing()) ++after;
            }
            const GameManager* gm = GameManager::Instance.get();
            state.counters["kills_level_" + std::to_string(level)] = gm ? gm->enemyKillCounter : 0;
        }
    }
    eng::Log::setConsoleEnabled(true);
}
BENCHMARK(BM_SavesWhilePlaying)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SavesLevel4FullRun(benchmark::State& state) {
    constexpr int kLevel = 4;
    constexpr int kPastLimitFrames = 5 * 60;
    eng::Log::setConsoleEnabled(false);
    for (auto _ : state) {
        bench::LevelRun run(kLevel);
        bench::ScratchDir dir("longshot-saves-bench");
        run.engine().setPrefs(
            std::make_unique<eng::PrefStore>(dir.path() / eng::PrefStore::kFileName));
        eng::PrefStore& prefs = run.engine().prefs();
        prefs.setInt(Helper::PrefKeys::Level, kLevel);
        prefs.setInt(Helper::PrefKeys::SelectedGun, 0);
        std::string error;
        if (!run.start(error) || !run.runUntilPlay(kIntroFrames)) {
            state.SkipWithError("play did not start");
            return;
        }
        const LevelManager* levels = LevelManager::Instance();
        const int limit = (levels ? levels->GetTime() : 0) * 60 + kPastLimitFrames;
        const long before = prefs.writes();
        for (int f = 0; f < limit; ++f)
            run.frame();
        costs().level4Writes = prefs.writes() - before;
        const GameManager* gm = GameManager::Instance.get();
        state.counters["store_writes"] = static_cast<double>(costs().level4Writes);
        state.counters["won"] = gm && gm->completeReached ? 1 : 0;
    }
    eng::Log::setConsoleEnabled(true);
}
BENCHMARK(BM_SavesLevel4FullRun)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results&, bench::Figures& figures) {
    SaveCosts& c = costs();
    if (c.level4Writes >= 0)
        figures.set("saves_level4_full_run", static_cast<double>(c.level4Writes));
    if (c.worstFrameMs <= 0.0) return;
    figures.set("save_after_win_ms", c.worstFrameMs);
    figures.set("save_after_win_vs_frame", c.worstFrameMs / kFrameMs);
    if (!c.savingFrameMs.empty())
        figures.set("save_per_kill_ms", bench::spreadOf(c.savingFrameMs).median);
})
