// A run played in a window with real pointer and key events (xdotool on the virtual screen)
// replays headless to the same run summary.

#include "LongshotRun.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

int xdo(const std::string& args) {
    return std::system(("timeout 30 xdotool " + args + " >/dev/null 2>&1").c_str());
}

TEST(ReplayWindow, AWindowRunWithRealPointerAndKeyEventsReplaysHeadlessToTheSameSummary) {
    if (!std::getenv("DISPLAY") || !e2e::onPath("xdotool"))
        GTEST_SKIP() << "no screen or no xdotool";
    e2e::Run run;
    run.prefs({{"cash", 100}, {"level", 1}, {"level0", 1}});
    const fs::path replay = run.dataDir() / "window.replay";
    auto window = std::async(std::launch::async, [&] {
        return e2e::Run::raw({"--data-dir", run.dataDir().string(), "--scene", "5.Levels", "--seed",
                              "4", "--seconds", "12", "--size", "960x540", "--record",
                              replay.string(), "--summary"});
    });
    // The window comes up, then the player skips the intro, looks, scopes in, fires and reloads.
    ASSERT_EQ(xdo("search --sync --onlyvisible --name Longshot windowfocus --sync"), 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const char* steps[] = {"mousemove --window %1 480 270",
                           "key Escape",
                           "key Escape",
                           "mousemove_relative -- 20 4",
                           "mousemove_relative -- 20 4",
                           "click 3",
                           "click 1",
                           "mousemove_relative -- -8 2",
                           "click 1",
                           "key r"};
    for (const char* step : steps) {
        std::string args = step;
        if (args.find("%1") != std::string::npos)
            args = "search --onlyvisible --name Longshot " + args;
        xdo(args);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    e2e::RunResult recorded = window.get();
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    ASSERT_TRUE(recorded.summary().is_object()) << recorded.out << recorded.err;
    ASSERT_GT(recorded.summary()["frames"], 0);

    e2e::Run elsewhere;
    auto played = elsewhere({"--replay", replay.string(), "--summary"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.out, recorded.out);
}

} // namespace
