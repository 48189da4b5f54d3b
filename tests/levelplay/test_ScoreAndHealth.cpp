#include "LevelFixture.h"

#include <cstdlib>
#include <filesystem>
#include <limits>

namespace leveltest {
namespace {

using ScoreAndHealthTest = LevelFixture;

TEST_F(ScoreAndHealthTest, TheTwentiethHitFailsTheLevelAndEmptiesTheBar) {
    loadLevel();
    gm().StartGame();
    Player_EnergyBar& bar = *Player_EnergyBar::Instance();
    EXPECT_FLOAT_EQ(gm().playerHealthImg->fillAmount(), 1.0f);
    for (int i = 0; i < 10; ++i)
        bar.health();
    // A hit takes 10 from a starting 200: ten hits leave 100, half the bar, and nineteen leave 10,
    // so play still goes on.
    EXPECT_FLOAT_EQ(gm().playerHealthImg->fillAmount(), 0.5f);
    for (int i = 0; i < 9; ++i)
        bar.health();
    EXPECT_FALSE(active("LevelFailedPanel"));
    EXPECT_TRUE(gm().isGame);
    bar.health();
    EXPECT_EQ(bar.player_health, 0);
    EXPECT_FLOAT_EQ(gm().playerHealthImg->fillAmount(), 0.0f);
    EXPECT_TRUE(active("LevelFailedPanel"));
    EXPECT_FALSE(gm().isGame);
    bar.health(); // a late shot fails again, without a second ad
    // Health is not clamped at zero: the extra hit takes it from 0 to -10.
    EXPECT_EQ(bar.player_health, -10);
    EXPECT_EQ(adsAsked(), std::vector<std::string>{"pallo"});
}

TEST_F(ScoreAndHealthTest, AWalkerAddsToTheTotalBeforeItsOwnTwenty) {
    namespace fs = std::filesystem;
    const char* tmp = std::getenv("LONGSHOT_TEST_TMP");
    const fs::path dir = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "score";
    // Removes the file of an earlier, interrupted run, which could otherwise supply its own total.
    fs::remove_all(dir);
    const fs::path file = dir / eng::PrefStore::kFileName;
    engine.setPrefs(std::make_unique<eng::PrefStore>(file));
    engine.prefs().setInt("TotalScore", 500);

    loadLevel();
    Score_Count& counter = *Score_Count::Instance();
    EXPECT_EQ(counter.TotalScore, 500);
    // Add_Score adds the run score as it stands before the new 20: 500 + 0, then + 20, + 40 and +
    // 60 give 620. The run score ends at 80, and the last kill's 20 has not reached the total.
    const std::vector<int> totals = {500, 520, 560, 620};
    for (int kill = 0; kill < 4; ++kill) {
        counter.Add_Score();
        counter.score += 20;
        EXPECT_EQ(counter.TotalScore, totals[static_cast<std::size_t>(kill)]);
    }
    frames(1);
    EXPECT_EQ(counter.score, 80);
    EXPECT_EQ(obj("Score").getComponent<Score_Count>()->TotalScore, 620);
    // A second store opened on the same file reads what is on disk, not the value held by the
    // engine's store.
    EXPECT_EQ(eng::PrefStore(file).getInt("TotalScore"), 620) << "saved at once";
    fs::remove_all(dir);
}

TEST_F(ScoreAndHealthTest, TheTotalStopsAtTheLargestIntInsteadOfWrapping) {
    engine.prefs().setInt("TotalScore", std::numeric_limits<int>::max() - 5);
    loadLevel();
    Score_Count& counter = *Score_Count::Instance();
    counter.score = 20;
    counter.Add_Score();
    counter.Add_Score();
    EXPECT_EQ(counter.TotalScore, std::numeric_limits<int>::max());
    EXPECT_EQ(engine.prefs().getInt("TotalScore"), std::numeric_limits<int>::max());
}

TEST_F(ScoreAndHealthTest, LabelsShowTheRunScoreEachFrameAndTheTotalFromTheStart) {
    engine.prefs().setInt("TotalScore", 40);
    loadLevel();
    Score_Count& counter = *Score_Count::Instance();
    EXPECT_EQ(obj("TotalScoreTxt").getComponent<eng::Label>()->text, "40");
    counter.score = 35;
    frames(1);
    EXPECT_EQ(obj("ScoreTxt").getComponent<eng::Label>()->text, "35");
    counter.Add_Score();
    frames(1);
    EXPECT_EQ(counter.TotalScore, 75);
    EXPECT_EQ(obj("TotalScoreTxt").getComponent<eng::Label>()->text, "40")
        << "the total label is not refreshed";
}

} // namespace
} // namespace leveltest
