// The command line is a contract: errors exit 2 with one line on standard error; runs stop on
// their limits and print the summary alone on standard output.

#include "LongshotRun.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(CommandLine, ErrorsExitTwoWithOneLine) {
    e2e::Run run;
    auto bad = run.script("1 hold Fire1\n", "bad.txt");
    const auto fifo = run.dataDir() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c :
         {Case{{"--bogus"}, "unknown option"}, Case{{"--frames"}, "--frames"},
          Case{{"--scene", "9.Nowhere"}, "unknown scene"},
          Case{{"--input", (run.dataDir() / "missing.txt").string()}, "cannot read"},
          Case{{"--input", bad.string()}, "line 1"}, Case{{"--seconds", "nan"}, "--seconds"},
          // Files that are not files are refused at once, never read or waited on.
          Case{{"--input", fifo.string()}, "not a regular file"},
          Case{{"--input", "/dev/zero"}, "not a regular file"},
          Case{{"--input", run.dataDir().string()}, "not a regular file"}}) {
        SCOPED_TRACE(c.args.back());
        auto r = run(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // One line, with the way to the usage.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(CommandLine, AScreenshotNotWrittenExitsOneWithALine) {
    e2e::Run run;
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c : {Case{{"--frames", "10", "--screenshot", "x.png", "--at", "5"}, "--at"},
                          Case{{"--frames", "3", "--screenshot",
                                (run.dataDir() / "none" / "x.png").string(), "--at", "0"},
                               "no screenshot"}}) {
        SCOPED_TRACE(c.says);
        auto r = run(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(CommandLine, AWindowWithoutADisplayIsRefusedInOneLineNamingHeadless) {
    e2e::Run run;
    auto r = e2e::Run::raw({"--data-dir", run.dataDir().string(), "--seconds", "2"},
                           {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(CommandLine, StopsOnItsLimitsAndPrintsTheSummaryAlone) {
    e2e::Run run;
    auto byFrames = run({"--frames", "90", "--summary"});
    ASSERT_EQ(byFrames.exitCode, 0) << byFrames.err;
    auto s = byFrames.summary();
    // summary() is null unless the whole output is one JSON object, so this also proves that
    // nothing else was printed.
    ASSERT_TRUE(s.is_object()) << byFrames.out;
    EXPECT_EQ(s["frames"], 90);
    // Without --fps the run uses 60 frames a second: 90 / 60 = 1.5.
    EXPECT_NEAR(s["time"].get<double>(), 1.5, 1e-9);
    EXPECT_TRUE(s["prefs"].is_object());
    EXPECT_TRUE(s["ads"].is_array());

    auto bySeconds = run({"--seconds", "2", "--fps", "30", "--summary"});
    // The limit in seconds follows the given rate: 2 × 30 = 60 frames.
    EXPECT_EQ(bySeconds.summary()["frames"], 60);

    auto quit = run({"--input", run.script("0.5 quit\n").string(), "--summary"});
    EXPECT_EQ(quit.exitCode, 0);
    // The quit at 0.5 seconds falls on frame 30 at the default rate.
    EXPECT_EQ(quit.summary()["frames"], 30);
}

TEST(CommandLine, TheLogFileHoldsTheGameLinesAsWritten) {
    e2e::Run run;
    auto log = run.dataDir() / "log.txt";
    // The click names a button that does not exist, which makes the game log that name without
    // failing the run. At 0.1 seconds it comes at about frame 6, well within the 20.
    auto r = run({"--input", run.script("0.1 click \"NoSuchButton\"\n").string(), "--frames", "20",
                  "--log", log.string()});
    EXPECT_EQ(r.exitCode, 0);
    std::ifstream in(log);
    std::string line;
    bool found = false;
    while (std::getline(in, line))
        found |= line.find("NoSuchButton") != std::string::npos;
    EXPECT_TRUE(found);
}

} // namespace
