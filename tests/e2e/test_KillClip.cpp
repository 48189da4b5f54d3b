// The kill as a clip on the desktop: a replay's last kill camera sequence becomes an animated
// WebP of every frame it filmed (webpmux, from Debian's webp, reads it back); a replay without
// one writes none and says so.

#include "LongshotRun.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// The number right after `label` in `text` (only at its start when `atStart`), or -1. No
// std::regex: GCC's optimiser warns inside it under the sanitizers' build.
int numberAfter(const std::string& text, const std::string& label, bool atStart = false) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos || (atStart && at != 0)) return -1;
    const std::size_t from = at + label.size();
    std::size_t to = from;
    while (to < text.size() && std::isdigit(static_cast<unsigned char>(text[to])))
        ++to;
    return to > from ? std::stoi(text.substr(from, to - from)) : -1;
}

TEST(KillClip, AReplaysLastKillCameraBecomesAnAnimatedWebpOfEveryFilmedFrame) {
    if (!std::getenv("DISPLAY") || !e2e::onPath("webpmux"))
        GTEST_SKIP() << "needs a display to draw on (xvfb-run) and webpmux";
    e2e::Run run;
    run.prefs({{"level", 1}, {"gun", 0}, {"cash", 100}});
    const fs::path replay = run.dataDir() / "run.replay";
    ASSERT_EQ(run({"--scene", "5.Levels", "--bot", "--seed", "1", "--seconds", "25", "--record",
                   replay.string()})
                  .exitCode,
              0);
    const fs::path clip = run.dataDir() / "kill.webp", log = run.dataDir() / "clip.log";
    auto made = run({"--replay", replay.string(), "--clip", clip.string(), "--log", log.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    int filmed = -1;
    for (const std::string& line : e2e::readLines(log))
        if (int n = numberAfter(line, "Clip of ", true); n >= 0) filmed = n;
    EXPECT_GT(filmed, 10) << "a kill camera films about a second";

    const std::string info = commandOutput("webpmux -info '" + clip.string() + "'");
    EXPECT_NE(info.find("Features present: animation"), std::string::npos) << info;
    EXPECT_NE(info.find("Canvas size: 640 x 360"), std::string::npos) << info;
    EXPECT_EQ(numberAfter(info, "Number of frames: "), filmed) << info;

    // The first seconds have no kill: no clip, one line, exit 1.
    const fs::path early = run.dataDir() / "early.replay";
    ASSERT_EQ(run({"--scene", "5.Levels", "--bot", "--seed", "1", "--seconds", "3", "--record",
                   early.string()})
                  .exitCode,
              0);
    auto none = run({"--replay", early.string(), "--clip", (run.dataDir() / "none.webp").string()});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("no kill camera"), std::string::npos) << none.err;
    EXPECT_FALSE(fs::exists(run.dataDir() / "none.webp"));
    // A clip is made of a replay, nothing else.
    EXPECT_EQ(run({"--scene", "5.Levels", "--clip", clip.string()}).exitCode, 2);
}

} // namespace
