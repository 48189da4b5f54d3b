// A run as a link: --replay-link plays the replay a link carries to the same summary as the
// run that made it; a link of another version, a damaged or cut one is refused with one line.

#include "LongshotRun.h"
#include "app/ReplayFile.h"
#include "app/RunLink.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The same replay, whole and checked, as another game version would have written it.
std::string asVersion(const std::string& bytes, const std::string& version) {
    std::string error;
    std::optional<app::Replay> replay = app::parseReplay(bytes, error);
    if (!replay) return {};
    replay->header.game = version;
    app::ReplayWriter writer(replay->header);
    for (const app::ReplayFrame& f : replay->frames)
        writer.add(f);
    return writer.finish(replay->trailingEvents);
}

TEST(RunLink, ALinkPlaysToTheSummaryOfTheRunThatMadeIt) {
    e2e::Run run;
    run.prefs({{"level", 1}, {"gun", 0}, {"cash", 100}});
    const fs::path replay = run.dataDir() / "run.replay";
    auto recorded = run({"--scene", "5.Levels", "--bot", "--seed", "3", "--seconds", "45",
                         "--record", replay.string(), "--summary"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    ASSERT_GT(recorded.summary()["level"]["enemyKillCounter"], 0) << recorded.out;
    const std::string link = app::makeRunLink("http://127.0.0.1:8080/", readAll(replay));

    e2e::Run elsewhere;
    auto played = elsewhere({"--replay-link", link, "--summary"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.out, recorded.out);
    EXPECT_FALSE(fs::exists(elsewhere.dataDir() / "prefs.json"));
}

TEST(RunLink, InAWindowALinkPlaysUnderTheReplayMarkAndEndsOnItsVerifiedCard) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (xvfb-run)";
    e2e::Run run;
    run.prefs({{"level", 1}, {"gun", 0}, {"cash", 100}});
    const fs::path replay = run.dataDir() / "run.replay";
    auto recorded = run({"--scene", "5.Levels", "--bot", "--seed", "3", "--seconds", "3",
                         "--record", replay.string(), "--summary"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const std::string link = app::makeRunLink("http://127.0.0.1:8080/", readAll(replay));
    // The replay's last frame is drawn under its card, and the frame limit then closes it.
    const fs::path shot = run.dataDir() / "card.png";
    auto shown = e2e::Run::raw({"--data-dir", run.dataDir().string(), "--size", "640x360",
                                "--replay-link", link, "--screenshot", shot.string(), "--at", "3",
                                "--frames", "180", "--summary"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_EQ(shown.summary()["level"], recorded.summary()["level"]) << shown.out;
}

TEST(RunLink, ALinkOfAnotherVersionADamagedOrACutOneIsRefusedWithOneLine) {
    e2e::Run run;
    const fs::path replay = run.dataDir() / "run.replay";
    ASSERT_EQ(run({"--scene", "5.Levels", "--bot", "--seconds", "3", "--record", replay.string()})
                  .exitCode,
              0);
    const std::string bytes = readAll(replay);
    const std::string page = "http://127.0.0.1:8080/";
    const std::string link = app::makeRunLink(page, bytes);
    std::string damaged = app::makeRunLink(page, bytes.substr(0, bytes.size() / 2) + "x" +
                                                     bytes.substr(bytes.size() / 2 + 1));

    struct Case {
        const char* name;
        std::string link;
        const char* says;
    } cases[] = {
        {"another version", app::makeRunLink(page, asVersion(bytes, "0.0.1")),
         "game version 0.0.1"},
        {"damaged inside", damaged, "damaged"},
        {"cut short", link.substr(0, link.size() * 2 / 3), "cut short"},
        {"not a link", page, "not a run link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = run({"--replay-link", c.link, "--summary"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << "nothing was played: " << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("cannot play the run link: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    auto both = run({"--replay-link", link, "--replay", replay.string()});
    EXPECT_EQ(both.exitCode, 2);
    auto clash = run({"--replay-link", link, "--seed", "4"});
    EXPECT_NE(clash.err.find("--replay-link plays the recorded run; drop --seed"),
              std::string::npos)
        << clash.err;
}

} // namespace
