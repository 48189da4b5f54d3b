/*
 * Runs the registered benchmarks through a console reporter that also records their times in
 * nanoseconds, passes those times to the program's figure function, and folds the figures into a
 * JSON file. Entries already in the file under other names survive, so several programs can run in
 * turn against one path.
 */
#include "BenchSummary.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace bench {
namespace {

class CapturingReporter : public benchmark::ConsoleReporter {
  public:
    explicit CapturingReporter(Results& results) : results_(results) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            // A failed run adds no entry, so ns() gives 0 for it.
            if (run.error_occurred || run.iterations == 0) continue;
            // The adjusted time is per iteration in the benchmark's own unit: 2.5 in microseconds
            // is stored as 2.5 * 1e3 = 2500.
            results_.nsPerIteration[run.benchmark_name()] =
                run.GetAdjustedRealTime() * multiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

  private:
    static double multiplier(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        default:
            return 1.0;
        }
    }
    Results& results_;
};

std::filesystem::path summaryPath() {
    if (const char* env = std::getenv("LONGSHOT_BENCH_SUMMARY")) return env;
    return "build/bench-summary.json";
}

} // namespace

double Results::ns(const std::string& name) const {
    auto it = nsPerIteration.find(name);
    return it == nsPerIteration.end() ? 0.0 : it->second;
}

int runAndReport(int argc, char** argv, const FigureFn& figureFn) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Results results;
    CapturingReporter reporter(results);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    Figures figures;
    figureFn(results, figures);
    auto path = summaryPath();
    nlohmann::json summary = nlohmann::json::object();
    if (std::ifstream in(path); in) {
        // With exceptions off, malformed text parses to a discarded value, which is no object, so
        // the summary starts empty.
        summary = nlohmann::json::parse(in, nullptr, false);
        if (!summary.is_object()) summary = nlohmann::json::object();
    }
    for (auto& [name, value] : figures.values) {
        summary[name] = value;
        std::printf("figure %s = %.4f\n", name.c_str(), value);
    }
    // Opening an ofstream creates no directories, so they must exist first.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << summary.dump(2) << "\n";
    return 0;
}

} // namespace bench
