// The difficulty report: outcomes summed up per level and skill, the count of levels that do
// not ease, the marks by who wins a level, the outcome lines read back, and the files it writes.

#include "app/DifficultyReport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using app::BotSkill;
using app::DifficultyReport;
using app::RunOutcome;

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

// Every level won by every skill, then `skill` winning `wins` of 4 runs on each level.
std::vector<RunOutcome> curve(BotSkill skill, const std::array<int, 8>& wins) {
    std::vector<RunOutcome> out;
    for (int level = 1; level <= 8; ++level)
        for (int run = 0; run < 4; ++run)
            out.push_back(outcome(level, skill, run < wins[static_cast<std::size_t>(level - 1)],
                                  100, 30, static_cast<std::uint64_t>(run)));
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

TEST(DifficultyReport, CountsTheLevelsThatDoNotEase) {
    EXPECT_EQ(DifficultyReport(curve(BotSkill::Novice, {4, 4, 3, 3, 2, 1, 0, 0}))
                  .monotoneLevels(BotSkill::Novice),
              8);
    // Level 4 is easier than level 3, level 8 than level 7.
    EXPECT_EQ(DifficultyReport(curve(BotSkill::Novice, {4, 3, 2, 3, 2, 1, 0, 1}))
                  .monotoneLevels(BotSkill::Novice),
              6);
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
    EXPECT_EQ(j["levels"].size(), 8u);
    EXPECT_DOUBLE_EQ(j["levels"][4]["skills"]["casual"]["winRate"].get<double>(), 0.5);
    EXPECT_TRUE(j["levels"][0]["skills"]["novice"]["healthLeft"].is_null());
    EXPECT_EQ(j["monotoneLevels"]["casual"], 8);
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
    EXPECT_EQ((head[18] << 8) | head[19], 1200);
    EXPECT_EQ((head[22] << 8) | head[23], 440);
    std::filesystem::remove(png);
}

} // namespace
