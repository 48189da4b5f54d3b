/*
 * Checks how the level number kept in the preferences selects a level's time limit, enemy count,
 * scenery, start marker and intro animation. The fixture offers two levels, and a number that
 * matches neither falls back to the first with a warning. The number is read while the level
 * loads, so it is stored beforehand.
 */
#include "LevelFixture.h"
#include "platform/core/Log.h"

#include <limits>

namespace leveltest {
namespace {

using LevelManagerTest = LevelFixture;

TEST_F(LevelManagerTest, TheStoredLevelPicksItsRecordSceneryAndIntro) {
    struct Case {
        int level;
        const char* root;
        const char* other;
        int enemies;
        int seconds;
        const char* marker;
    };
    for (const Case& c : {Case{1, "Level1", "Level2", 3, 60, "Marker1"},
                          Case{2, "Level2", "Level1", 5, 90, "Marker2"}}) {
        SCOPED_TRACE(c.level);
        loadLevel(c.level);
        // The stored number counts from one and the manager's from zero: stored 2 gives 1.
        EXPECT_EQ(levels().GetCurrentLevel(), c.level - 1);
        EXPECT_TRUE(active(c.root));
        EXPECT_FALSE(active(c.other));
        EXPECT_EQ(levels().GetEnemyCount(), c.enemies);
        EXPECT_EQ(levels().GetTime(), c.seconds);
        EXPECT_EQ(levels().GetPlayerPosition(), &obj(c.marker).transform());
        EXPECT_EQ(obj("Player").getComponent<eng::Animator>()->controller()->name(),
                  "intro" + std::to_string(c.level));
    }
}

TEST_F(LevelManagerTest, AStoredLevelOutsideTheTablePlaysTheFirstLevelWithOneWarning) {
    // With two levels, 0 and 3 sit just outside either end of the range. The smallest int is
    // included because subtracting one from it before a range check would overflow.
    for (std::optional<int> stored :
         {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{-3},
          std::optional<int>{3}, std::optional<int>{std::numeric_limits<int>::min()}}) {
        SCOPED_TRACE(stored ? std::to_string(*stored) : "absent");
        // Clears what the previous case stored; the absent case in particular needs no number to
        // be there.
        engine.prefs().deleteAll();
        eng::LogCapture log;
        loadLevel(stored);
        EXPECT_TRUE(active("Level1"));
        EXPECT_FALSE(active("Level2"));
        EXPECT_EQ(levels().GetTime(), 60);
        EXPECT_EQ(levels().GetEnemyCount(), 3);
        EXPECT_EQ(levels().GetLevelObjects().size(), 2u);
        EXPECT_EQ(obj("Player").getComponent<eng::Animator>()->controller()->name(), "intro1");
        EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 1);
        EXPECT_EQ(log.count("playing the first level"), 1);
    }
}

} // namespace
} // namespace leveltest
