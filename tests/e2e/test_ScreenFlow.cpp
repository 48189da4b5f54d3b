// A first start, from the splash to the first level, through the menus a player taps. One
// script; each stop is the same run cut short at a later moment.

#include "LongshotRun.h"
#include "app/GameApp.h"

#include <gtest/gtest.h>
#include <iterator>

namespace {

// Each click comes a second or more after its button shows, so a slower fade still passes.
constexpr const char* kFirstStart = "3.0 click PlayButton\n"
                                    "5.0 click LevelButton1\n"
                                    "6.0 click DescriptionContinueButton\n"
                                    "7.5 click GunEquipButton\n";

TEST(ScreenFlow, AFreshDataFolderReachesTheFirstLevelThroughTheMenus) {
    struct Stop {
        const char* seconds;
        const char* scene;
        nlohmann::json prefs; // the whole store at that moment
    };
    const Stop stops[] = {
        {"2.9", "1.MainMenu", nlohmann::json::object()},
        {"4.9", "2.LevelSelection", {{"level0", 1}}},
        {"7.4", "3.GunSelection", {{"level0", 1}, {"level", 1}, {"gun0", 1}}},
        // The equip button asks for an interstitial; the loading screen follows once it closes.
        {"11.5", "4.Loading", {{"level0", 1}, {"level", 1}, {"gun0", 1}, {"gun", 0}}},
        {"22",
         "5.Levels",
         {{"level0", 1}, {"level", 1}, {"gun0", 1}, {"gun", 0}, {"levelPlayed0", 1}}},
    };
    constexpr std::size_t kStops = std::size(stops);
    e2e::RunResult results[kStops];
    std::vector<std::string> logs[kStops];
    e2e::forEachParallel(kStops, [&](std::size_t i) {
        e2e::Run run;
        auto log = run.dataDir() / "log.txt";
        results[i] = run({"--input", run.script(kFirstStart).string(), "--seconds",
                          stops[i].seconds, "--seed", "1", "--log", log.string(), "--summary"});
        logs[i] = e2e::readLines(log);
    });
    for (std::size_t i = 0; i < kStops; ++i) {
        const e2e::RunResult& r = results[i];
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto s = r.summary();
        ASSERT_TRUE(s.is_object()) << r.out;
        EXPECT_EQ(s["scene"], stops[i].scene) << "at " << stops[i].seconds << " s";
        EXPECT_EQ(s["prefs"], stops[i].prefs) << "at " << stops[i].seconds << " s";
        // Every click due by then found its button shown and working.
        for (const std::string& line : logs[i])
            EXPECT_EQ(line.find("input script"), std::string::npos) << line;
    }
    // The level scene plays the level numbered 1 (index 0) with gun 0.
    auto level = results[kStops - 1].summary()["level"];
    ASSERT_TRUE(level.is_object()) << results[kStops - 1].out;
    EXPECT_EQ(level["level"], 0);
    EXPECT_TRUE(level["gameStarted"]);
    EXPECT_TRUE(level["isGame"]);
    EXPECT_EQ(level["enemyKillCounter"], 0);
}

TEST(ScreenFlow, TheMenusWebLinksOpenNoBrowserInAHeadlessRun) {
    e2e::Run run;
    auto log = run.dataDir() / "log.txt";
    auto r =
        run({"--input", run.script("3.0 click RateButton\n3.5 click MoreGamesButton\n").string(),
             "--seconds", "4", "--log", log.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int noted = 0;
    for (const std::string& line : e2e::readLines(log)) {
        if (line.rfind(app::kHeadlessUrlNote, 0) == 0) {
            ++noted;
            EXPECT_NE(line.find("https://"), std::string::npos) << line;
        }
        EXPECT_EQ(line.find("xdg-open"), std::string::npos) << line;
        EXPECT_EQ(line.find("input script"), std::string::npos) << line;
    }
    EXPECT_EQ(noted, 2);
}

} // namespace
