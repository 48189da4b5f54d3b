// The bot's win of a level earns the stars its goals say, in the summary and in the store; a
// worse run later never takes away a star that an earlier run earned.

#include "LevelFacts.h"
#include "LongshotRun.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelStars.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kIntroAndMargin = 12; // seconds: the longest intro, and some

struct StarCase {
    int level;       // from 1
    int storedStars; // the level's stars before the run
};

// The store's stars for a level's summary goals.
int bitsOf(const nlohmann::json& goals) {
    return (goals.value("win", false) ? LevelStars::Win : 0) |
           (goals.value("health", false) ? LevelStars::Health : 0) |
           (goals.value("mastery", false) ? LevelStars::Mastery : 0);
}

TEST(LevelStars, TheBotsWinEarnsWhatItsGoalsSayAndTheStoreKeepsTheBestEver) {
    // Level 2 asks for time left, which the summary shows; level 7 asks for head shots, which
    // the bot, aiming at the body, never makes: its win must not lose the stored mastery star.
    const StarCase cases[] = {{2, 0}, {7, LevelStars::Mastery}};
    std::vector<int> seconds;
    for (const StarCase& c : cases) // the facts build the level in this process: one at a time
        seconds.push_back(e2e::levelFacts(c.level).timeLimit + kIntroAndMargin);
    std::vector<e2e::RunResult> results(std::size(cases));
    e2e::forEachParallel(results.size(), [&](std::size_t i) {
        const StarCase& c = cases[i];
        const int index = c.level - 1;
        e2e::Run run;
        nlohmann::json prefs = {{"level", c.level}, {"gun", 0}, {"cash", 100}};
        if (c.storedStars != 0) prefs[indexedKey(LevelStars::kKeyBase, index)] = c.storedStars;
        run.prefs(prefs);
        results[i] = run({"--scene", "5.Levels", "--bot", "--seed", "5", "--seconds",
                          std::to_string(seconds[i]), "--summary"});
    });
    for (std::size_t i = 0; i < results.size(); ++i) {
        const StarCase& c = cases[i];
        const int index = c.level - 1;
        SCOPED_TRACE("level " + std::to_string(c.level));
        const auto s = results[i].summary();
        ASSERT_TRUE(s.is_object()) << results[i].out << results[i].err;
        const auto& level = s["level"];
        ASSERT_TRUE(level["levelComplete"]);
        const auto& goals = level["goals"];
        const LevelStars::MasteryGoal mastery = LevelStars::masteryOf(index);
        EXPECT_EQ(level["mastery"], LevelStars::nameOf(mastery.goal));
        EXPECT_TRUE(goals["win"]);
        EXPECT_EQ(goals["health"], level["player_health"].get<int>() >= 100);
        if (mastery.goal == LevelStars::Goal::TimeLeft) {
            EXPECT_EQ(goals["mastery"], level["time"].get<int>() >= mastery.bar);
        }
        if (mastery.goal == LevelStars::Goal::HeadShots) {
            EXPECT_FALSE(goals["mastery"]);
        }
        const int earned = bitsOf(goals);
        EXPECT_EQ(level["stars"], LevelStars::count(earned));
        EXPECT_EQ(s["prefs"].value(indexedKey(LevelStars::kKeyBase, index), -1),
                  earned | c.storedStars);
    }
}

} // namespace
