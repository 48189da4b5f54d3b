// The three stars: what each goal asks of a run, none without the win, and the store's best
// ever, which no later run lowers and which a damaged value cannot break.

#include "levelplay/LevelStars.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Goal = LevelStars::Goal;
using StarRun = LevelStars::Run;

StarRun wonRun() {
    StarRun r;
    r.won = true;
    r.health = 200;
    r.timeLeft = 60;
    r.kills = 4;
    r.headKills = 4;
    r.roundsFired = 8;
    r.roundsStruck = 8;
    r.trucks = 2;
    return r;
}

TEST(LevelStars, EachGoalAsksWhatItSays) {
    struct Case {
        const char* what;
        LevelStars::MasteryGoal goal;
        void (*change)(StarRun&);
        bool met;
    };
    const Case cases[] = {
        {"every kill a head shot", {Goal::HeadShots, 0, nullptr}, [](StarRun&) {}, true},
        {"one kill by a body shot",
         {Goal::HeadShots, 0, nullptr},
         [](StarRun& r) { r.headKills = 3; },
         false},
        {"no kill at all",
         {Goal::HeadShots, 0, nullptr},
         [](StarRun& r) { r.kills = r.headKills = 0; },
         false},
        {"time at the bar", {Goal::TimeLeft, 60, nullptr}, [](StarRun&) {}, true},
        {"a second short", {Goal::TimeLeft, 61, nullptr}, [](StarRun&) {}, false},
        {"no round wasted", {Goal::RoundsWasted, 0, nullptr}, [](StarRun&) {}, true},
        {"one round wasted",
         {Goal::RoundsWasted, 0, nullptr},
         [](StarRun& r) { r.roundsStruck = 7; },
         false},
        {"two wasted of two allowed",
         {Goal::RoundsWasted, 2, nullptr},
         [](StarRun& r) { r.roundsFired = 10; },
         true},
        {"three wasted of two allowed",
         {Goal::RoundsWasted, 2, nullptr},
         [](StarRun& r) { r.roundsFired = 11; },
         false},
        {"every truck stopped", {Goal::TrucksStopped, 0, nullptr}, [](StarRun&) {}, true},
        {"one truck through",
         {Goal::TrucksStopped, 0, nullptr},
         [](StarRun& r) { r.trucksThrough = 1; },
         false},
        {"no trucks to stop",
         {Goal::TrucksStopped, 0, nullptr},
         [](StarRun& r) { r.trucks = 0; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StarRun r = wonRun();
        c.change(r);
        EXPECT_EQ(LevelStars::met(c.goal, r), c.met);
    }
}

TEST(LevelStars, HealthAndMasteryCountOnlyWithTheWin) {
    StarRun r = wonRun();
    ASSERT_EQ(LevelStars::masteryOf(0).goal, Goal::RoundsWasted);
    EXPECT_EQ(LevelStars::earned(0, r), LevelStars::kAllStars);
    r.health = 100; // exactly half still counts
    EXPECT_EQ(LevelStars::earned(0, r), LevelStars::kAllStars);
    r.health = 99;
    r.roundsStruck = 7;
    EXPECT_EQ(LevelStars::earned(0, r), LevelStars::Win);
    r = wonRun();
    r.won = false;
    EXPECT_EQ(LevelStars::goalsMet(0, r), LevelStars::Health | LevelStars::Mastery);
    EXPECT_EQ(LevelStars::earned(0, r), 0);
    EXPECT_EQ(LevelStars::count(LevelStars::kAllStars), 3);
    // Beyond the table the nearest level's goal stands.
    EXPECT_EQ(LevelStars::masteryOf(-4).goal, LevelStars::masteryOf(0).goal);
    EXPECT_EQ(LevelStars::masteryOf(99).goal, LevelStars::masteryOf(7).goal);
}

TEST(LevelStars, EveryLevelSaysWhatEachStarAsks) {
    for (int level = 0; level < 8; ++level) {
        SCOPED_TRACE(level);
        for (LevelStars::Star star : LevelStars::kStars)
            EXPECT_FALSE(LevelStars::asks(level, star).empty());
        const LevelStars::MasteryGoal m = LevelStars::masteryOf(level);
        if (m.goal == Goal::TimeLeft) {
            EXPECT_NE(LevelStars::asks(level, LevelStars::Mastery).find(std::to_string(m.bar % 60)),
                      std::string::npos);
        }
    }
}

TEST(LevelStars, TheStoreKeepsTheBestEverAndReadsADamagedValueAsNone) {
    eng::PrefStore prefs;
    EXPECT_EQ(LevelStars::stored(prefs, 2), 0);
    EXPECT_EQ(LevelStars::keep(prefs, 2, LevelStars::Win | LevelStars::Mastery),
              LevelStars::Win | LevelStars::Mastery);
    // A worse run adds what it earned and takes nothing away.
    EXPECT_EQ(LevelStars::keep(prefs, 2, LevelStars::Win | LevelStars::Health),
              LevelStars::kAllStars);
    EXPECT_EQ(LevelStars::keep(prefs, 2, LevelStars::Win), LevelStars::kAllStars);
    EXPECT_EQ(prefs.getInt("levelStars2"), LevelStars::kAllStars);
    EXPECT_FALSE(prefs.hasKey("levelStars1"));

    for (int bad : {8, -1, std::numeric_limits<int>::min(), 1 << 20}) {
        SCOPED_TRACE(bad);
        prefs.setInt("levelStars5", bad);
        eng::LogCapture log;
        EXPECT_EQ(LevelStars::stored(prefs, 5), 0);
        EXPECT_EQ(log.count("levelStars5"), 1);
        EXPECT_EQ(LevelStars::keep(prefs, 5, LevelStars::Win), LevelStars::Win);
        EXPECT_EQ(prefs.getInt("levelStars5"), LevelStars::Win);
    }
    // A value of another type reads as none too.
    prefs.setString("levelStars6", "three");
    EXPECT_EQ(LevelStars::stored(prefs, 6), 0);
}

} // namespace
