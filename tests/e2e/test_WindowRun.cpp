// The game in a real window on a virtual screen, worked by real pointer events: a click on the
// pause button during play pauses the level and fires nothing, and the window host writes the
// run summary and the log file as the headless one does; a window turned to portrait in play
// pauses the level, which stays paused when it is turned back.

#include "LongshotRun.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

TEST(WindowRun, AClickOnThePauseButtonPausesAndKeepsTheRoundChambered) {
    if (!e2e::onPath("xvfb-run") || !e2e::onPath("xdotool"))
        GTEST_SKIP() << "needs xvfb-run and xdotool";
    e2e::Run run;
    run.prefs({{"level", 1}, {"gun", 0}});
    const std::filesystem::path out = run.dataDir() / "summary.json";
    const std::filesystem::path log = run.dataDir() / "log.txt";
    // The pause button sits 40 to 152 reference pixels from the top left of 1920 x 1080: at
    // 1280 x 720, (60, 60) is on it. The window fills the virtual screen. The pointer clicks
    // there until the game ends: before play the button is not shown and presses do nothing,
    // and once paused the pause panel covers it; so a slow machine only clicks longer.
    std::ostringstream script;
    script << e2e::windowGameCommand() << " --data-dir '" << run.dataDir().string()
           << "' --scene 5.Levels --seed 1 --seconds 14 --size 1280x720 --summary --log '"
           << log.string() << "' >'" << out.string() << "' 2>/dev/null & game=$!\n"
           << "sleep 4\nwhile kill -0 $game 2>/dev/null; do\n"
           << "    xdotool mousemove 60 60 click 1 >/dev/null 2>&1\n    sleep 0.4\ndone\n"
           << "wait $game\n";
    ASSERT_EQ(e2e::onOwnScreen(run.script(script.str(), "click-pause.sh")), 0);

    const auto s = nlohmann::json::parse(e2e::readText(out), nullptr, false);
    ASSERT_TRUE(s.is_object()) << e2e::readText(out);
    const auto& level = s["level"];
    EXPECT_TRUE(level["gameStarted"]);
    EXPECT_TRUE(level["paused"]);
    EXPECT_EQ(s["timeScale"], 0.0);
    EXPECT_EQ(level["gun"], 0);
    EXPECT_EQ(level["chamber"], 1) << "the click fired the rifle";

    bool windowLine = false, gameLine = false;
    for (const std::string& line : e2e::readLines(log)) {
        windowLine |= line.rfind("Desktop host: window 1280x720", 0) == 0;
        gameLine |= line == "Initialization complete";
    }
    EXPECT_TRUE(windowLine && gameLine) << e2e::readText(log);
}

TEST(WindowRun, APortraitTurnInPlayPausesAndTurningBackShowsThePausedLevel) {
    if (!e2e::onPath("xvfb-run") || !e2e::onPath("xdotool"))
        GTEST_SKIP() << "needs xvfb-run and xdotool";
    e2e::Run run;
    run.prefs({{"level", 1}, {"gun", 0}, {"levelPlayed0", 1}});
    const std::filesystem::path out = run.dataDir() / "summary.json";
    // The intro is skipped at once; the window turns tall in play and back a little later.
    const auto input = run.script("0.5 click SkipButton\n", "skip.txt");
    std::ostringstream script;
    script << e2e::windowGameCommand() << " --data-dir '" << run.dataDir().string()
           << "' --scene 5.Levels --seed 1 --seconds 14 --size 960x540 --input '" << input.string()
           << "' --summary >'" << out.string() << "' 2>/dev/null & game=$!\n"
           << "window=$(timeout 30 xdotool search --sync --onlyvisible --pid $game | head -n 1)\n"
           << "sleep 5\nxdotool windowsize --sync \"$window\" 400 700 >/dev/null 2>&1\n"
           << "sleep 3\nxdotool windowsize --sync \"$window\" 960 540 >/dev/null 2>&1\n"
           << "wait $game\n";
    ASSERT_EQ(e2e::onOwnScreen(run.script(script.str(), "turn.sh")), 0);

    const auto s = nlohmann::json::parse(e2e::readText(out), nullptr, false);
    ASSERT_TRUE(s.is_object()) << e2e::readText(out);
    EXPECT_TRUE(s["level"]["gameStarted"]);
    EXPECT_TRUE(s["level"]["paused"]) << "the level runs on after the turn";
    EXPECT_EQ(s["timeScale"], 0.0);
    // Level 1's clock ran only from the skip to the turn, a few seconds of the 14 s run.
    const int limit = 120;
    EXPECT_GT(s["level"]["time"].get<int>(), limit - 9) << e2e::readText(out);
}

} // namespace
