#pragma once
// Runs a program's benchmarks and merges its named figures into the shared summary file
// (LONGSHOT_BENCH_SUMMARY, default build/bench-summary.json).

#include <functional>
#include <map>
#include <string>

namespace bench {

/// Measured benchmarks of this run, by name as Google Benchmark reports it.
class Results {
  public:
    /// Real time of one iteration in nanoseconds; 0 when the benchmark did not run.
    double ns(const std::string& name) const;
    /// Real time of one iteration in microseconds.
    double us(const std::string& name) const { return ns(name) / 1000.0; }
    std::map<std::string, double> nsPerIteration;
};

/// Named figures that this program adds to the summary.
class Figures {
  public:
    void set(const std::string& name, double value) { values[name] = value; }
    std::map<std::string, double> values;
};

using FigureFn = std::function<void(const Results&, Figures&)>;

/// Initialises Google Benchmark, runs the registered benchmarks, computes and merges figures.
int runAndReport(int argc, char** argv, const FigureFn& figures);

} // namespace bench

#define LONGSHOT_BENCH_MAIN(fn)                                                                    \
    int main(int argc, char** argv) {                                                              \
        return bench::runAndReport(argc, argv, fn);                                                \
    }
