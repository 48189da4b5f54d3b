// longshot_difficulty: the runs behind the difficulty report, and the report itself.
//
//   longshot_difficulty run LEVEL SKILL SEED...     one JSON line per run on standard output
//   longshot_difficulty report OUT.json OUT.png [--marks FILE] [--run-seconds S] [--jobs N]
//                              < runs
//   longshot_difficulty figures REPORT.json SUMMARY.json
//
// scripts/difficulty runs the first form in parallel and feeds the lines to the second;
// scripts/bench takes a report's figures into the benchmark summary with the third.

#include "DifficultyReport.h"
#include "DifficultyRun.h"
#include "platform/core/Log.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: longshot_difficulty run LEVEL SKILL SEED...\n"
    "       longshot_difficulty report OUT.json OUT.png [--marks FILE] [--run-seconds S]\n"
    "                                  [--jobs N] < runs\n"
    "       longshot_difficulty figures REPORT.json SUMMARY.json\n";

template <class T> bool parseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

int usage(const std::string& error) {
    std::fprintf(stderr, "longshot_difficulty: %s\n%s", error.c_str(), kUsage);
    return 2;
}

int run(const std::vector<std::string>& args) {
    int level = 0;
    if (args.size() < 3 || !parseNumber(args[0], level) || level < 1 || level > app::kReportLevels)
        return usage("run needs a level from 1 to " + std::to_string(app::kReportLevels) +
                     ", a skill and seeds");
    const std::optional<app::BotSkill> skill = app::botSkillNamed(args[1]);
    if (!skill) return usage("unknown skill " + args[1]);
    std::vector<std::uint64_t> seeds;
    for (std::size_t i = 2; i < args.size(); ++i) {
        std::uint64_t seed = 0;
        if (!parseNumber(args[i], seed)) return usage("bad seed " + args[i]);
        seeds.push_back(seed);
    }
    for (std::uint64_t seed : seeds) {
        const app::RunOutcome r = app::runLevel(level, *skill, seed);
        std::printf("%s\n", app::outcomeJson(r).c_str());
        std::fflush(stdout);
        if (!r.started) return 1;
    }
    return 0;
}

bool writeText(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (out) return true;
    std::fprintf(stderr, "longshot_difficulty: cannot write %s\n", file.c_str());
    return false;
}

int report(const std::vector<std::string>& args) {
    if (args.size() < 2) return usage("report needs the JSON and PNG files to write");
    std::string marks;
    double runSeconds = 0.0;
    int jobs = 1;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--marks" && i + 1 < args.size()) {
            marks = args[++i];
        } else if (args[i] == "--run-seconds" && i + 1 < args.size() &&
                   parseNumber(args[i + 1], runSeconds)) {
            ++i;
        } else if (args[i] == "--jobs" && i + 1 < args.size() && parseNumber(args[i + 1], jobs)) {
            ++i;
        } else {
            return usage("unknown report option " + args[i]);
        }
    }
    std::vector<app::RunOutcome> outcomes;
    std::string line;
    int bad = 0;
    while (std::getline(std::cin, line)) {
        app::RunOutcome r;
        if (app::outcomeFromJson(line, r))
            outcomes.push_back(r);
        else if (!line.empty())
            ++bad;
    }
    if (bad > 0) std::fprintf(stderr, "longshot_difficulty: %d lines were not runs\n", bad);
    if (outcomes.empty()) return usage("no runs on standard input");
    const app::DifficultyReport rep(outcomes);
    bool ok = writeText(args[0], rep.json(runSeconds, jobs));
    ok = app::writeDifficultyChart(rep, args[1]) && ok;
    if (!marks.empty()) ok = writeText(marks, rep.marksSource()) && ok;
    return ok ? 0 : 1;
}

int figures(const std::vector<std::string>& args) {
    if (args.size() != 2) return usage("figures needs the report and the summary file");
    std::ifstream in(args[0]);
    std::stringstream text;
    text << in.rdbuf();
    std::string summary;
    if (std::ifstream old(args[1]); old) {
        std::stringstream s;
        s << old.rdbuf();
        summary = s.str();
    }
    std::string error;
    const std::optional<std::string> merged =
        app::mergeDifficultyFigures(text.str(), summary, error);
    if (!merged) {
        std::fprintf(stderr, "longshot_difficulty: %s: %s\n", args[0].c_str(), error.c_str());
        return 1;
    }
    return writeText(args[1], *merged) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    eng::Log::setConsoleEnabled(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage("name run or report");
    const std::string mode = args.front();
    args.erase(args.begin());
    if (mode == "run") return run(args);
    if (mode == "report") return report(args);
    if (mode == "figures") return figures(args);
    return usage("unknown mode " + mode);
}
