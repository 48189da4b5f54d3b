// A run played in a window with real pointer and key events (xdotool on a virtual screen of
// its own, so no other test's window takes them) replays headless to the same run summary.

#include "LongshotRun.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ReplayWindow, AWindowRunWithRealPointerAndKeyEventsReplaysHeadlessToTheSameSummary) {
    if (!e2e::onPath("xvfb-run") || !e2e::onPath("xdotool"))
        GTEST_SKIP() << "needs xvfb-run and xdotool";
    e2e::Run run;
    run.prefs({{"cash", 100}, {"level", 1}, {"level0", 1}});
    const fs::path replay = run.dataDir() / "window.replay";
    const fs::path out = run.dataDir() / "summary.json";
    // The window comes up, then the player skips the intro, takes the mouse with a first click,
    // looks, scopes in and fires twice. The pauses let the level hand over to play, before which
    // the rifle takes no input.
    const char* steps[] = {"mousemove --window \"$window\" 480 270",
                           "key Escape",
                           "sleep 1.5",
                           "click 1",
                           "sleep 1.5",
                           "mousemove_relative -- 20 4",
                           "click 3",
                           "sleep 1.5",
                           "click 1",
                           "mousemove_relative -- -8 2",
                           "click 1"};
    std::ostringstream script;
    script << e2e::windowGameCommand() << " --data-dir '" << run.dataDir().string()
           << "' --scene 5.Levels --seed 4 --seconds 16 --size 960x540 --record '"
           << replay.string() << "' --summary >'" << out.string() << "' 2>/dev/null & game=$!\n"
           << "window=$(timeout 30 xdotool search --sync --onlyvisible --pid $game | head -n 1)\n"
           << "xdotool windowfocus --sync \"$window\" >/dev/null 2>&1\nsleep 2\n";
    for (const std::string step : steps)
        script << (step.rfind("sleep", 0) == 0 ? step : "xdotool " + step + " >/dev/null 2>&1")
               << "\nsleep 0.4\n";
    script << "wait $game\n";
    ASSERT_EQ(e2e::onOwnScreen(run.script(script.str(), "play-window.sh")), 0);
    const std::string recorded = e2e::readText(out);
    const auto summary = nlohmann::json::parse(recorded, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << recorded;
    ASSERT_GT(summary["frames"], 0);
    EXPECT_LT(summary["level"]["clip"], 5) << "no shot was fired: " << recorded;

    e2e::Run elsewhere;
    auto played = elsewhere({"--replay", replay.string(), "--summary"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.out, recorded);
}

} // namespace
