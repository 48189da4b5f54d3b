// The bot wins every level with the first gun, on several seeds, inside the level's time; the
// win unlocks the next level and pays 20 coins for each stationary soldier (guards, truck
// riders) and each driving soldier (patrols, trucks) killed; walkers and paratroopers pay
// nothing.

#include "LevelFacts.h"
#include "LongshotRun.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

constexpr int kLevels = 8;
// Seeds far apart. LONGSHOT_E2E_QUICK (the sanitizer pass) keeps the first only.
const char* const kSeeds[] = {"1", "7", "99"};
constexpr int kIntroAndMargin = 12; // seconds: the longest intro, and some
constexpr int kStartCoins = 100;
constexpr int kCoinsPerKill = 20;

// The steady bot on level `n` from the first gun, until the level's time is up.
e2e::RunResult playLevel(int n, const char* seed, const e2e::LevelFacts& facts) {
    e2e::Run run;
    run.prefs({{"level", n}, {"gun", 0}, {"cash", kStartCoins}});
    return run({"--scene", "5.Levels", "--bot", "--seed", seed, "--seconds",
                std::to_string(facts.timeLimit + kIntroAndMargin), "--summary"});
}

TEST(BotWins, EveryLevelWithTheFirstGunOnEachSeed) {
    const std::size_t seeds = std::getenv("LONGSHOT_E2E_QUICK") ? 1 : std::size(kSeeds);
    e2e::LevelFacts facts[kLevels];
    for (int n = 1; n <= kLevels; ++n)
        facts[n - 1] = e2e::levelFacts(n);

    std::vector<e2e::RunResult> results(kLevels * seeds);
    e2e::forEachParallel(results.size(), [&](std::size_t i) {
        const int n = static_cast<int>(i / seeds) + 1;
        results[i] = playLevel(n, kSeeds[i % seeds], facts[n - 1]);
    });
    for (std::size_t i = 0; i < results.size(); ++i) {
        const int n = static_cast<int>(i / seeds) + 1;
        const e2e::LevelFacts& f = facts[n - 1];
        SCOPED_TRACE("level " + std::to_string(n) + ", seed " + kSeeds[i % seeds]);
        ASSERT_GT(f.enemyCount, 0);
        const auto s = results[i].summary();
        ASSERT_TRUE(s.is_object()) << results[i].out << results[i].err;
        const auto& level = s["level"];
        // A walker of a later wave may still get through after the win and show the failed
        // panel as well; the win came first when the countdown stopped with time to spare.
        EXPECT_TRUE(level["levelComplete"]);
        EXPECT_GT(level["time"], 0);
        EXPECT_EQ(level["enemyKillCounter"], f.enemyCount);
        EXPECT_EQ(s["prefs"].value("level" + std::to_string(n), 0), 1);
        EXPECT_EQ(s["prefs"].value("cash", 0), kStartCoins + kCoinsPerKill * f.paidSoldiers);
    }
}

// On these seeds of level 4 the last walker stood where one of a bullet's stretches ended just
// short of him and the next began too near his surface for its cast to report him: the bot
// fired the same shot until the level failed.
TEST(BotWins, Level4WhereAWalkerStandsAtTheEndOfABulletsStretch) {
    const char* const seeds[] = {"5010", "5017"};
    const e2e::LevelFacts facts = e2e::levelFacts(4);
    std::vector<e2e::RunResult> results(std::size(seeds));
    e2e::forEachParallel(results.size(),
                         [&](std::size_t i) { results[i] = playLevel(4, seeds[i], facts); });
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(std::string("seed ") + seeds[i]);
        const auto s = results[i].summary();
        ASSERT_TRUE(s.is_object()) << results[i].out << results[i].err;
        EXPECT_TRUE(s["level"]["levelComplete"]);
        EXPECT_EQ(s["level"]["enemyKillCounter"], facts.enemyCount);
    }
}

} // namespace
