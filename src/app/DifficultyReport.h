#pragma once
// The difficulty report: the measured runs summed up per level and skill (win rate with its 95 %
// interval, mean stars, health and time left in the wins), how often each skill's win rate is
// shown to rise from one level to the next, and the difficulty mark each level shows in the level
// selection.

#include "DifficultyRun.h"
#include "content/levels/DifficultyMarks.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The skills the report measures, in its order.
inline constexpr std::array<BotSkill, 4> kReportSkills{BotSkill::Steady, BotSkill::Novice,
                                                       BotSkill::Casual, BotSkill::Skilled};
/// Levels the report covers.
inline constexpr int kReportLevels = static_cast<int>(content::levels::kDifficultyMarks.size());

/// A share's 95 % interval.
struct Interval {
    double low = 0.0;
    double high = 1.0;
};

/// The Wilson score interval at 95 % of `successes` in `trials`: the whole of 0 to 1 without a
/// trial. Unlike the normal approximation it stays inside 0 to 1 and is honest at 0 and all.
Interval wilsonInterval(int successes, int trials);

/// How a win rate moves from one level to the next, as far as the two intervals tell.
enum class Step {
    /// The next level's interval lies wholly below: it is harder.
    Harder,
    /// The intervals overlap: the sampling cannot tell.
    Unclear,
    /// The next level's interval lies wholly above: it is easier, and the curve is not monotone.
    Easier,
};
/// The step from a level with interval `from` to one with interval `to`.
Step stepBetween(const Interval& from, const Interval& to);

struct DifficultyCell {
    int runs = 0;
    int wins = 0;
    /// Stars earned over all runs (a loss earns none).
    int stars = 0;
    /// Means over the wins; nothing without a win.
    std::optional<double> health;
    std::optional<double> timeLeft;
    double winRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0.0; }
    Interval winInterval() const { return wilsonInterval(wins, runs); }
    /// Mean stars a run; nothing without a run.
    std::optional<double> meanStars() const {
        if (runs == 0) return std::nullopt;
        return static_cast<double>(stars) / runs;
    }
};

class DifficultyReport {
  public:
    /// Sums up the outcomes; those of levels or skills outside the report are left out.
    explicit DifficultyReport(const std::vector<RunOutcome>& outcomes);

    /// The cell of level `level` (from 1) and `skill`.
    const DifficultyCell& cell(int level, BotSkill skill) const;
    /// Levels that the intervals do not show easier than the previous level for `skill`, of the
    /// eight (the first counts); 8 for a curve that nowhere shows a level easing.
    int monotoneLevels(BotSkill skill) const;
    /// Levels that the intervals show harder than the previous one for `skill`.
    int harderSteps(BotSkill skill) const;
    /// The fewest runs of any level and skill measured, and the seeds seen, lowest and highest.
    int seedsPerCell() const;
    std::uint64_t firstSeed() const { return seeds_.empty() ? 0 : seeds_.front(); }
    std::uint64_t lastSeed() const { return seeds_.empty() ? 0 : seeds_.back(); }
    /// Level `level`'s mark, by who wins it: 1 most novices (70 %), 2 a good share of novices
    /// (35 %), 3 most casual players (50 %), 4 a good share of them (25 %), 5 only the skilled.
    int mark(int level) const;
    /// The whole report as a JSON document; the runs took `runSeconds` of wall time on `jobs`
    /// processes at once.
    std::string json(double runSeconds, int jobs = 1) const;
    /// The level catalogue's table of marks, as the source file that holds it.
    std::string marksSource() const;

  private:
    std::array<std::array<DifficultyCell, kReportSkills.size()>, kReportLevels> cells_{};
    std::vector<std::uint64_t> seeds_;
};

/// `summary` (the benchmark summary's JSON text, empty for none) with the figures of the report
/// `report` (its JSON text) set: difficulty_novice_level1_win_rate,
/// difficulty_casual_level8_win_rate, difficulty_monotone_levels (the lowest over the skills)
/// and one per skill, and the report's run time with the processes it had; nothing with an
/// error when the report is not one.
std::optional<std::string> mergeDifficultyFigures(const std::string& report,
                                                  const std::string& summary, std::string& error);

/// Draws the report's chart (win rate, health left and time left per level and skill) as a PNG;
/// false with a log line when it cannot be written.
bool writeDifficultyChart(const DifficultyReport& report, const std::string& file);

} // namespace app
