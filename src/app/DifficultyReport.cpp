#include "DifficultyReport.h"

#include "levelplay/LevelStars.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app {
namespace {

std::optional<std::size_t> skillIndex(BotSkill skill) {
    for (std::size_t i = 0; i < kReportSkills.size(); ++i)
        if (kReportSkills[i] == skill) return i;
    return std::nullopt;
}

nlohmann::ordered_json orNull(const std::optional<double>& v) {
    return v ? nlohmann::ordered_json(std::round(*v * 10.0) / 10.0) : nlohmann::ordered_json();
}

double rounded(double v, double unit) {
    return std::round(v / unit) * unit;
}

const char* stepName(Step s) {
    switch (s) {
    case Step::Harder:
        return "harder";
    case Step::Unclear:
        return "unclear";
    case Step::Easier:
        return "easier";
    }
    return "";
}

} // namespace

Interval wilsonInterval(int successes, int trials) {
    if (trials <= 0) return {};
    constexpr double z = 1.959963984540054; // the normal quantile of 97.5 %
    const double n = trials;
    const double p = std::clamp(successes / n, 0.0, 1.0);
    const double z2n = z * z / n;
    const double centre = (p + z2n / 2.0) / (1.0 + z2n);
    const double half = z / (1.0 + z2n) * std::sqrt(p * (1.0 - p) / n + z2n / (4.0 * n));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

Step stepBetween(const Interval& from, const Interval& to) {
    if (to.high < from.low) return Step::Harder;
    if (to.low > from.high) return Step::Easier;
    return Step::Unclear;
}

DifficultyReport::DifficultyReport(const std::vector<RunOutcome>& outcomes) {
    std::array<std::array<std::pair<double, double>, kReportSkills.size()>, kReportLevels> sums{};
    for (const RunOutcome& r : outcomes) {
        const std::optional<std::size_t> s = skillIndex(r.skill);
        if (!s || r.level < 1 || r.level > kReportLevels) continue;
        const auto l = static_cast<std::size_t>(r.level - 1);
        DifficultyCell& c = cells_[l][*s];
        ++c.runs;
        c.stars += LevelStars::count(r.stars);
        if (std::find(seeds_.begin(), seeds_.end(), r.seed) == seeds_.end())
            seeds_.push_back(r.seed);
        if (!r.won) continue;
        ++c.wins;
        sums[l][*s].first += r.health;
        sums[l][*s].second += r.timeLeft;
    }
    std::sort(seeds_.begin(), seeds_.end());
    for (std::size_t l = 0; l < cells_.size(); ++l)
        for (std::size_t s = 0; s < kReportSkills.size(); ++s) {
            DifficultyCell& c = cells_[l][s];
            if (c.wins == 0) continue;
            c.health = sums[l][s].first / c.wins;
            c.timeLeft = sums[l][s].second / c.wins;
        }
}

const DifficultyCell& DifficultyReport::cell(int level, BotSkill skill) const {
    static const DifficultyCell none;
    const std::optional<std::size_t> s = skillIndex(skill);
    if (!s || level < 1 || level > kReportLevels) return none;
    return cells_[static_cast<std::size_t>(level - 1)][*s];
}

int DifficultyReport::monotoneLevels(BotSkill skill) const {
    int count = 1;
    for (int level = 2; level <= kReportLevels; ++level)
        if (stepBetween(cell(level - 1, skill).winInterval(), cell(level, skill).winInterval()) !=
            Step::Easier)
            ++count;
    return count;
}

int DifficultyReport::harderSteps(BotSkill skill) const {
    int count = 0;
    for (int level = 2; level <= kReportLevels; ++level)
        if (stepBetween(cell(level - 1, skill).winInterval(), cell(level, skill).winInterval()) ==
            Step::Harder)
            ++count;
    return count;
}

int DifficultyReport::seedsPerCell() const {
    int fewest = -1;
    for (const auto& level : cells_)
        for (const DifficultyCell& c : level)
            if (c.runs > 0 && (fewest < 0 || c.runs < fewest)) fewest = c.runs;
    return std::max(fewest, 0);
}

int DifficultyReport::mark(int level) const {
    // Who wins it: most novices; a good share of novices; most casual players; a good share
    // of casual players; only the skilled.
    struct Band {
        BotSkill skill;
        double winRate;
    };
    constexpr Band kBands[] = {{BotSkill::Novice, 0.7},
                               {BotSkill::Novice, 0.35},
                               {BotSkill::Casual, 0.5},
                               {BotSkill::Casual, 0.25}};
    static_assert(std::size(kBands) + 1 == content::levels::kMaxDifficultyMark);
    int mark = 1;
    for (const Band& b : kBands) {
        if (cell(level, b.skill).winRate() >= b.winRate) return mark;
        ++mark;
    }
    return mark;
}

std::string DifficultyReport::json(double runSeconds, int jobs) const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (int level = 1; level <= kReportLevels; ++level) {
        nlohmann::ordered_json skills = nlohmann::ordered_json::object();
        for (BotSkill s : kReportSkills) {
            const DifficultyCell& c = cell(level, s);
            const Interval i = c.winInterval();
            const std::optional<double> stars = c.meanStars();
            skills[std::string(nameOf(s))] = {
                {"runs", c.runs},
                {"wins", c.wins},
                {"winRate", c.winRate()},
                {"winInterval", {rounded(i.low, 0.001), rounded(i.high, 0.001)}},
                {"meanStars", stars ? nlohmann::ordered_json(rounded(*stars, 0.01)) : nullptr},
                {"healthLeft", orNull(c.health)},
                {"timeLeft", orNull(c.timeLeft)}};
        }
        levels.push_back({{"level", level}, {"mark", mark(level)}, {"skills", skills}});
    }
    nlohmann::ordered_json monotone = nlohmann::ordered_json::object();
    nlohmann::ordered_json harder = nlohmann::ordered_json::object();
    nlohmann::ordered_json steps = nlohmann::ordered_json::object();
    for (BotSkill s : kReportSkills) {
        const std::string name(nameOf(s));
        monotone[name] = monotoneLevels(s);
        harder[name] = harderSteps(s);
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (int level = 2; level <= kReportLevels; ++level)
            list.push_back(stepName(
                stepBetween(cell(level - 1, s).winInterval(), cell(level, s).winInterval())));
        steps[name] = list;
    }
    auto skilledStars = [&](int level) {
        return rounded(cell(level, BotSkill::Skilled).meanStars().value_or(0.0), 0.01);
    };
    const nlohmann::ordered_json j = {
        {"seeds", {{"first", firstSeed()}, {"last", lastSeed()}, {"count", seeds_.size()}}},
        {"seedsPerCell", seedsPerCell()},
        {"fps", kDifficultyFps},
        {"runSeconds", std::round(runSeconds * 10.0) / 10.0},
        {"jobs", jobs},
        {"levels", levels},
        {"monotoneLevels", monotone},
        {"harderSteps", harder},
        {"steps", steps},
        {"noviceLevel1WinRate", cell(1, BotSkill::Novice).winRate()},
        {"casualLevel8WinRate", cell(kReportLevels, BotSkill::Casual).winRate()},
        {"skilledStarsLevel1", skilledStars(1)},
        {"skilledStarsLevel8", skilledStars(kReportLevels)},
    };
    return j.dump(2) + "\n";
}

std::string DifficultyReport::marksSource() const {
    std::ostringstream out;
    out << "#pragma once\n"
           "// How hard each level plays, from 1 (most new players win it) to kMaxDifficultyMark "
           "(only\n"
           "// skilled ones do): the level selection shows it. scripts/difficulty writes this file "
           "from the\n"
           "// bot's win rates at the human skills; index i is the level numbered i + 1.\n\n"
           "#include <array>\n\n"
           "namespace content::levels {\n\n"
        << "inline constexpr int kMaxDifficultyMark = " << content::levels::kMaxDifficultyMark
        << ";\n"
        << "inline constexpr std::array<int, " << kReportLevels << "> kDifficultyMarks{";
    for (int level = 1; level <= kReportLevels; ++level)
        out << (level > 1 ? ", " : "") << mark(level);
    out << "};\n\n} // namespace content::levels\n";
    return out.str();
}

} // namespace app

namespace app {

std::optional<std::string> mergeDifficultyFigures(const std::string& report,
                                                  const std::string& summary, std::string& error) {
    const nlohmann::json r = nlohmann::json::parse(report, nullptr, false);
    nlohmann::json out = nlohmann::json::parse(summary, nullptr, false);
    if (!out.is_object()) out = nlohmann::json::object();
    try {
        out["difficulty_novice_level1_win_rate"] = r.at("noviceLevel1WinRate").get<double>();
        out["difficulty_casual_level8_win_rate"] = r.at("casualLevel8WinRate").get<double>();
        int lowest = kReportLevels;
        for (BotSkill s : kReportSkills) {
            const int n = r.at("monotoneLevels").at(std::string(nameOf(s))).get<int>();
            out["difficulty_monotone_levels_" + std::string(nameOf(s))] = n;
            lowest = std::min(lowest, n);
        }
        out["difficulty_monotone_levels"] = lowest;
        out["difficulty_seeds_per_cell"] = r.at("seedsPerCell").get<int>();
        out["difficulty_skilled_stars_level1"] = r.at("skilledStarsLevel1").get<double>();
        out["difficulty_skilled_stars_level8"] = r.at("skilledStarsLevel8").get<double>();
        out["difficulty_report_s"] = r.at("runSeconds").get<double>();
        out["difficulty_report_jobs"] = r.at("jobs").get<int>();
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    return out.dump(2) + "\n";
}

} // namespace app
