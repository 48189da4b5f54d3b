// The difficulty report: outcomes summed up per level and skill, the win rates' intervals and
// the count of levels that the intervals do not show easing, the marks by who wins a level, the
// mean stars, the outcome lines read back, and the files it writes.

#include "app/DifficultyReport.h"
#include "levelplay/LevelStars.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using app::BotSkill;
using app::DifficultyReport;
using app::RunOutcome;
using LevelStars = ::LevelStars;

RunOutcome outcome(int level, BotSkill skill, bool won, int health = 0, int timeLeft = 0,
                   std::uint64_t seed = 1) {
    RunOutcome r;
    r.level = level;
    r.skill = skill;
    r.seed = seed;
    r.started = true;
    r.won = won;
    r.health = health;
    r.timeLeft = timeLeft;
    return r;
}

// `skill` winning wins[i] of `runs` runs on level i + 1, every win with all three stars.
std::vector<RunOutcome> curve(BotSkill skill, const std::array<int, 8>& wins, int runs = 4) {
    std::vector<RunOutcome> out;
    for (int level = 1; level <= 8; ++level)
        for (int run = 0; run < runs; ++run) {
            RunOutcome r = outcome(level, skill, run < wins[static_cast<std::size_t>(level - 1)],
                                   100, 30, static_cast<std::uint64_t>(run + 1));
            r.stars = r.won ? LevelStars::kAllStars : 0;
            out.push_back(r);
        }
    return out;
}

TEST(DifficultyReport, SumsUpEachLevelAndSkillWithHealthAndTimeOverTheWins) {
    const DifficultyReport r(
        {outcome(2, BotSkill::Casual, true, 150, 40), outcome(2, BotSkill::Casual, true, 50, 20),
         outcome(2, BotSkill::Casual, false, 0, 33), outcome(2, BotSkill::Novice, false, 0, 10),
         outcome(9, BotSkill::Casual, true, 200, 99), outcome(0, BotSkill::Casual, true, 200, 99)});
    const app::DifficultyCell& casual = r.cell(2, BotSkill::Casual);
    EXPECT_EQ(casual.runs, 3);
    EXPECT_EQ(casual.wins, 2);
    EXPECT_DOUBLE_EQ(casual.winRate(), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(casual.health.value_or(-1.0), 100.0);
    EXPECT_DOUBLE_EQ(casual.timeLeft.value_or(-1.0), 30.0);
    // No win, nothing to say of health and time; levels outside the eight are left out.
    EXPECT_FALSE(r.cell(2, BotSkill::Novice).health);
    EXPECT_EQ(r.cell(1, BotSkill::Casual).runs, 0);
    EXPECT_EQ(r.cell(9, BotSkill::Casual).runs, 0);
}

TEST(DifficultyReport, WilsonIntervalsAtTheEdgesAndInTheMiddle) {
    struct Case {
        int wins, runs;
        double low, high;
    };
    for (const Case c :
         {Case{0, 10, 0.0, 0.2775}, Case{10, 10, 0.7225, 1.0}, Case{5, 10, 0.2366, 0.7634},
          Case{50, 100, 0.4038, 0.5962}, Case{95, 100, 0.8882, 0.9785}, Case{1, 1, 0.2065, 1.0},
          Case{0, 0, 0.0, 1.0}}) {
        SCOPED_TRACE(std::to_string(c.wins) + " of " + std::to_string(c.runs));
        const app::Interval i = app::wilsonInterval(c.wins, c.runs);
        EXPECT_NEAR(i.low, c.low, 5e-5);
        EXPECT_NEAR(i.high, c.high, 5e-5);
    }
}

TEST(DifficultyReport, CallsALevelEasierOnlyWhereTheIntervalsSeparate) {
    using app::Step;
    EXPECT_EQ(app::stepBetween({0.6, 0.8}, {0.3, 0.5}), Step::Harder);
    EXPECT_EQ(app::stepBetween({0.6, 0.8}, {0.7, 0.9}), Step::Unclear);
    EXPECT_EQ(app::stepBetween({0.6, 0.8}, {0.81, 0.95}), Step::Easier);
    // 14 and 19 wins of 20 look like a break, but twenty seeds cannot tell; 70 and 95 of 100 can.
    EXPECT_EQ(app::stepBetween(app::wilsonInterval(14, 20), app::wilsonInterval(19, 20)),
              Step::Unclear);
    EXPECT_EQ(app::stepBetween(app::wilsonInterval(70, 100), app::wilsonInterval(95, 100)),
              Step::Easier);

    const DifficultyReport falling(curve(BotSkill::Novice, {100, 95, 80, 60, 40, 20, 5, 0}, 100));
    EXPECT_EQ(falling.monotoneLevels(BotSkill::Novice), 8);
    EXPECT_EQ(falling.harderSteps(BotSkill::Novice), 5); // 100 to 95 and 5 to 0: within the error
    // Level 3 clearly easier than level 2; level 8 a little above level 7, within the error.
    const DifficultyReport broken(curve(BotSkill::Novice, {100, 70, 95, 60, 40, 20, 5, 8}, 100));
    EXPECT_EQ(broken.monotoneLevels(BotSkill::Novice), 7);
    EXPECT_EQ(broken.seedsPerCell(), 100);
    EXPECT_EQ(broken.firstSeed(), 1u);
    EXPECT_EQ(broken.lastSeed(), 100u);
}

TEST(DifficultyReport, MarksALevelByWhoWinsIt) {
    struct Case {
        int noviceWins, casualWins; // of 20 runs
        int mark;
    };
    for (const Case c :
         {Case{20, 20, 1}, Case{14, 20, 1}, Case{13, 20, 2}, Case{7, 20, 2}, Case{6, 20, 3},
          Case{0, 10, 3}, Case{0, 9, 4}, Case{0, 5, 4}, Case{0, 4, 5}}) {
        SCOPED_TRACE(std::to_string(c.noviceWins) + " novice and " + std::to_string(c.casualWins) +
                     " casual wins");
        std::vector<RunOutcome> runs;
        for (int i = 0; i < 20; ++i) {
            runs.push_back(outcome(3, BotSkill::Novice, i < c.noviceWins));
            runs.push_back(outcome(3, BotSkill::Casual, i < c.casualWins));
        }
        EXPECT_EQ(DifficultyReport(runs).mark(3), c.mark);
    }
}

TEST(DifficultyReport, ReadsBackTheLinesItsRunsWriteAndNothingElse) {
    RunOutcome r = outcome(7, BotSkill::Skilled, true, 120, 44, 12345678901ULL);
    r.kills = 9;
    r.enemies = 9;
    r.playedSeconds = 31.5;
    RunOutcome back;
    ASSERT_TRUE(app::outcomeFromJson(app::outcomeJson(r), back));
    EXPECT_EQ(app::outcomeJson(back), app::outcomeJson(r));
    for (const char* line :
         {"", "not json", "[1,2]", R"({"level":1})",
          R"({"level":1,"skill":"expert","seed":1,"started":true,"won":true,"health":1,)"
          R"("timeLeft":1,"kills":1,"enemies":1,"playedSeconds":1})",
          R"({"level":"one","skill":"novice","seed":1,"started":true,"won":true,"health":1,)"
          R"("timeLeft":1,"kills":1,"enemies":1,"playedSeconds":1})"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(app::outcomeFromJson(line, back));
    }
}

TEST(DifficultyReport, WritesTheTableTheMarksAndTheChart) {
    const DifficultyReport r(curve(BotSkill::Casual, {4, 4, 4, 4, 2, 1, 1, 0}));
    const auto j = nlohmann::json::parse(r.json(12.5));
    EXPECT_DOUBLE_EQ(j["runSeconds"].get<double>(), 12.5);
    EXPECT_EQ(j["seeds"], nlohmann::json({{"first", 1}, {"last", 4}, {"count", 4}}));
    EXPECT_EQ(j["seedsPerCell"], 4);
    EXPECT_EQ(j["levels"].size(), 8u);
    const auto& casual5 = j["levels"][4]["skills"]["casual"];
    EXPECT_DOUBLE_EQ(casual5["winRate"].get<double>(), 0.5);
    EXPECT_NEAR(casual5["winInterval"][0].get<double>(), 0.15, 0.005);
    EXPECT_NEAR(casual5["winInterval"][1].get<double>(), 0.85, 0.005);
    EXPECT_DOUBLE_EQ(casual5["meanStars"].get<double>(), 1.5);
    EXPECT_TRUE(j["levels"][0]["skills"]["novice"]["healthLeft"].is_null());
    EXPECT_TRUE(j["levels"][0]["skills"]["novice"]["meanStars"].is_null());
    EXPECT_EQ(j["monotoneLevels"]["casual"], 8);
    EXPECT_EQ(j["steps"]["casual"].size(), 7u);
    EXPECT_DOUBLE_EQ(j["casualLevel8WinRate"].get<double>(), 0.0);

    // Into the benchmark summary, beside what is there already.
    std::string error;
    const auto merged = app::mergeDifficultyFigures(r.json(12.5, 2), R"({"other": 3})", error);
    ASSERT_TRUE(merged) << error;
    const auto figures = nlohmann::json::parse(*merged);
    EXPECT_EQ(figures["other"], 3);
    EXPECT_DOUBLE_EQ(figures["difficulty_casual_level8_win_rate"].get<double>(), 0.0);
    EXPECT_EQ(figures["difficulty_monotone_levels_casual"], 8);
    EXPECT_EQ(figures["difficulty_report_jobs"], 2);
    EXPECT_EQ(figures["difficulty_seeds_per_cell"], 4);
    // No skilled runs: no stars either.
    EXPECT_DOUBLE_EQ(figures["difficulty_skilled_stars_level1"].get<double>(), 0.0);
    EXPECT_FALSE(app::mergeDifficultyFigures(R"({"levels": []})", "", error));
    EXPECT_FALSE(error.empty());

    // No novice runs: every level counts as one novices do not win.
    EXPECT_NE(r.marksSource().find("kDifficultyMarks{3, 3, 3, 3, 3, 4, 4, 5};"), std::string::npos)
        << r.marksSource();

    const std::filesystem::path png =
        std::filesystem::temp_directory_path() / "longshot-difficulty-chart-test.png";
    ASSERT_TRUE(app::writeDifficultyChart(r, png.string()));
    std::ifstream in(png, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(head[1], 'P');
    // Width and height, big-endian, in the header chunk.
    EXPECT_EQ((head[18] << 8) | head[19], 1600);
    EXPECT_EQ((head[22] << 8) | head[23], 440);
    std::filesystem::remove(png);
}

} // namespace
