// A measured run plays the real level to its first end and says how it ended; the same level,
// skill and seed give the same outcome.

#include "app/DifficultyRun.h"

#include <gtest/gtest.h>

namespace {

TEST(DifficultyRun, PlaysALevelToItsEndTheSameWayTwice) {
    const app::RunOutcome a = app::runLevel(1, app::BotSkill::Skilled, 3);
    ASSERT_TRUE(a.started);
    EXPECT_TRUE(a.won);
    EXPECT_EQ(a.kills, a.enemies);
    EXPECT_GT(a.health, 0);
    EXPECT_GT(a.timeLeft, 0);
    EXPECT_GT(a.playedSeconds, 5.0);
    EXPECT_EQ(app::outcomeJson(app::runLevel(1, app::BotSkill::Skilled, 3)), app::outcomeJson(a));
}

} // namespace
