// The same seed, options and script give the same run, frame for frame: the bot, the ad
// networks' fills and callbacks and an app pause included.

#include "LongshotRun.h"

#include <gtest/gtest.h>

namespace {

// From the splash into level 1, where the bot plays; the app goes to the background once.
constexpr const char* kScript = "3.0 click PlayButton\n"
                                "5.0 click LevelButton1\n"
                                "6.0 click DescriptionContinueButton\n"
                                "7.5 click GunEquipButton\n"
                                "30 pause\n"
                                "31 resume\n"
                                "34 click PauseResumeButton\n";

TEST(Determinism, TheSameSeedAndScriptGiveTheSameSummaryTwice) {
    e2e::RunResult r[2];
    std::vector<std::string> logs[2];
    e2e::forEachParallel(2, [&](std::size_t i) {
        e2e::Run run;
        auto log = run.dataDir() / "log.txt";
        r[i] = run({"--input", run.script(kScript).string(), "--bot", "--seed", "5", "--ads",
                    "fill=0.6,latency=0.5,duration=2", "--seconds", "45", "--log", log.string(),
                    "--summary"});
        logs[i] = e2e::readLines(log);
    });
    const auto s = r[0].summary();
    ASSERT_TRUE(s.is_object()) << r[0].out << r[0].err;
    EXPECT_EQ(r[0].out, r[1].out);
    EXPECT_EQ(logs[0], logs[1]);

    // The run has the parts that could tell two runs apart: kills, filled and unfilled ads.
    ASSERT_TRUE(s["level"].is_object());
    EXPECT_GT(s["level"]["enemyKillCounter"], 0);
    bool loaded = false, failed = false;
    for (const auto& ad : s["ads"]) {
        loaded |= ad["event"] == "loaded";
        failed |= ad["event"] == "failed";
    }
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(failed);
}

} // namespace
