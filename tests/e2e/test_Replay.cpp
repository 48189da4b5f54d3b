// A recorded run plays back to the same run: the same summary and the same log, without the
// player, the bot or the script, and without touching the store it was recorded from.

#include "LongshotRun.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Through the menus into level 1, where the bot plays; the app goes to the background once
// and some ads fail to fill, so that every kind of event is in the recording.
constexpr const char* kScript = "3.0 click PlayButton\n"
                                "5.0 click LevelButton1\n"
                                "6.0 click DescriptionContinueButton\n"
                                "7.5 click GunEquipButton\n"
                                "20 pause\n"
                                "21 resume\n"
                                "24 click PauseResumeButton\n";

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

TEST(Replay, ARecordedBotRunReplaysToTheSameSummaryAndLog) {
    e2e::Run run;
    run.prefs({{"cash", 40}});
    const fs::path replay = run.dataDir() / "run.replay";
    const fs::path log = run.dataDir() / "log.txt";
    auto recorded = run({"--input", run.script(kScript).string(), "--bot", "--seed", "7", "--ads",
                         "fill=0.6,latency=0.5,duration=2", "--seconds", "40", "--record",
                         replay.string(), "--log", log.string(), "--summary"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    ASSERT_TRUE(recorded.summary().is_object()) << recorded.out;
    ASSERT_GT(recorded.summary()["level"]["enemyKillCounter"], 0);

    // Played in another data folder: the store comes from the replay, and stays in memory.
    e2e::Run elsewhere;
    const fs::path replayLog = elsewhere.dataDir() / "log.txt";
    auto played =
        elsewhere({"--replay", replay.string(), "--log", replayLog.string(), "--summary"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.out, recorded.out);
    auto recordedLines = e2e::readLines(log);
    ASSERT_FALSE(recordedLines.empty());
    EXPECT_EQ(recordedLines.back(), "Replay saved to " + replay.string());
    recordedLines.pop_back();
    EXPECT_EQ(e2e::readLines(replayLog), recordedLines);
    EXPECT_FALSE(fs::exists(elsewhere.dataDir() / "prefs.json"));
}

TEST(Replay, WhatIsNotAWholeReplayOfThisVersionIsRefusedWithOneLine) {
    e2e::Run run;
    const fs::path replay = run.dataDir() / "run.replay";
    ASSERT_EQ(run({"--scene", "5.Levels", "--bot", "--seconds", "3", "--record", replay.string()})
                  .exitCode,
              0);
    const std::string whole = readAll(replay);
    ASSERT_GT(whole.size(), 100u);
    std::string otherVersion = whole;
    otherVersion.replace(otherVersion.find(R"("game":")") + 8, 1, "9"); // checksum now wrong too

    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"last byte missing", whole.substr(0, whole.size() - 1)},
        {"another version", otherVersion},
        {"an input script", "0.5 tap Fire1\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bad = run.dataDir() / "bad.replay";
        writeAll(bad, c.bytes);
        auto r = run({"--replay", bad.string(), "--summary"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << "nothing was played: " << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("cannot play replay"), std::string::npos) << r.err;
    }
    auto folder = run({"--replay", run.dataDir().string()});
    EXPECT_EQ(folder.exitCode, 2) << folder.err;
    auto clash = run({"--replay", replay.string(), "--bot"});
    EXPECT_EQ(clash.exitCode, 2);
    EXPECT_NE(clash.err.find("drop --bot"), std::string::npos) << clash.err;
}

} // namespace
