// What a preference store save costs, until it would outlive a power cut, next to a bare replace
// of the same bytes. (What the frame itself pays is saves_bench's.)

#include "platform/store/PrefStore.h"
#include "support/BenchSummary.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 100;
// Disk flush times wander; figures use the median of several runs.
constexpr int kRepetitions = 5;

// Waiting on the disk is the cost, so iterations are counted by the wall clock.
void measured(benchmark::internal::Benchmark* bench) {
    bench->UseRealTime()->MinTime(0.2)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
}

// Median real time of a benchmark run through measured(); 0 when it did not run.
double medianNs(const bench::Results& results, const std::string& name) {
    for (const auto& [run, ns] : results.nsPerIteration)
        if (run.starts_with(name + "/") && run.ends_with("_median")) return ns;
    return 0.0;
}

// One folder for every benchmark, so all pay the same file system.
const fs::path& benchDir() {
    static const fs::path dir = [] {
        fs::path path =
            fs::temp_directory_path() / ("longshot-prefs-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return dir;
}

// 100 entries, ints, floats and strings mixed.
void fill(eng::PrefStore& store) {
    for (int k = 0; k < kKeys; ++k) {
        const std::string key = "key" + std::to_string(k);
        switch (k % 3) {
        case 0:
            store.setInt(key, k * 1234567);
            break;
        case 1:
            store.setFloat(key, static_cast<float>(k) / 7.0f);
            break;
        default:
            store.setString(key, "value of key " + std::to_string(k));
            break;
        }
    }
}

void BM_PrefsSave(benchmark::State& state) {
    eng::PrefStore store(benchDir() / eng::PrefStore::kFileName);
    fill(store);
    std::int32_t counter = 0;
    for (auto _ : state) {
        // A changed value, as when the game saves after a write.
        store.setInt("key0", ++counter % 10);
        bool saved = store.save() && store.flush();
        benchmark::DoNotOptimize(saved);
        if (!saved) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_PrefsSave)->Apply(measured);

// The same bytes with a bare write, fsync and rename; the second variant also flushes the
// folder as a durable save must, which shows the store's own cost apart from the disk's.
void bareWrite(benchmark::State& state, bool syncFolder) {
    eng::PrefStore store(benchDir() / "source.json");
    fill(store);
    store.save();
    store.flush();
    std::ostringstream read;
    read << std::ifstream(store.file(), std::ios::binary).rdbuf();
    const std::string bytes = read.str();
    const std::string temp = (benchDir() / "bare.json.tmp").string();
    const std::string target = (benchDir() / "bare.json").string();
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        benchmark::DoNotOptimize(written);
        int synced = ::fsync(fd);
        ::close(fd);
        int renamed = ::rename(temp.c_str(), target.c_str());
        if (syncFolder) {
            const int dir = ::open(benchDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            synced |= ::fsync(dir);
            ::close(dir);
        }
        benchmark::DoNotOptimize(synced);
        benchmark::DoNotOptimize(renamed);
        if (written != static_cast<ssize_t>(bytes.size()) || synced != 0 || renamed != 0)
            state.SkipWithError("bare write failed");
    }
}

void BM_BareWrite(benchmark::State& state) {
    bareWrite(state, false);
}
BENCHMARK(BM_BareWrite)->Apply(measured);

void BM_BareWriteSyncFolder(benchmark::State& state) {
    bareWrite(state, true);
}
BENCHMARK(BM_BareWriteSyncFolder)->Apply(measured);

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results& results, bench::Figures& figures) {
    std::error_code ec;
    fs::remove_all(benchDir(), ec);
    const double save = medianNs(results, "BM_PrefsSave");
    if (const double bare = medianNs(results, "BM_BareWrite"); bare > 0.0)
        figures.set("prefs_save_vs_bare_write", save / bare);
    if (const double synced = medianNs(results, "BM_BareWriteSyncFolder"); synced > 0.0)
        figures.set("prefs_save_vs_bare_write_sync_folder", save / synced);
})
