// One run of the first level without the bot: the countdown, the pause panel and the way out
// of a level through it.

#include "LevelFacts.h"
#include "LongshotRun.h"

#include <gtest/gtest.h>
#include <iterator>

namespace {

// Runs level 1 from its scene with a store that has chosen it.
e2e::RunResult level1(const std::string& script, const std::string& seconds,
                      nlohmann::json prefs = nlohmann::json::object()) {
    e2e::Run run;
    prefs["level"] = 1;
    prefs["gun"] = 0;
    run.prefs(prefs);
    std::vector<std::string> args{"--scene",   "5.Levels", "--seed",   "1",
                                  "--seconds", seconds,    "--summary"};
    if (!script.empty()) {
        args.push_back("--input");
        args.push_back(run.script(script).string());
    }
    return run(args);
}

TEST(LevelRun, ALevelLeftAloneFailsWhenItsTimeRunsOut) {
    // Play starts after the intro of about 7 s; the last tick comes limit - 1 s later.
    const int limit = e2e::levelFacts(1).timeLimit;
    ASSERT_GT(limit, 10);
    const std::string seconds[] = {std::to_string(limit), std::to_string(limit + 12)};
    e2e::RunResult r[2];
    e2e::forEachParallel(2, [&](std::size_t i) { r[i] = level1("", seconds[i]); });
    const auto before = r[0].summary(), after = r[1].summary();
    ASSERT_TRUE(before.is_object() && after.is_object());
    EXPECT_FALSE(before["level"]["levelFailed"]);
    EXPECT_TRUE(before["level"]["isGame"]);
    EXPECT_GT(before["level"]["time"], 0);

    const auto& level = after["level"];
    EXPECT_TRUE(level["levelFailed"]);
    EXPECT_FALSE(level["levelComplete"]);
    EXPECT_FALSE(level["isGame"]);
    EXPECT_EQ(level["time"], 0);
    EXPECT_EQ(level["player_health"], 200); // the clock failed it, not the guards
    EXPECT_FALSE(after["prefs"].contains("level1"));
    // The end of the run asks for one interstitial, the second network first.
    int shown = 0;
    for (const auto& ad : after["ads"])
        if (ad["event"] == "show") {
            ++shown;
            EXPECT_EQ(ad["network"], "second");
        }
    EXPECT_EQ(shown, 1);
}

TEST(LevelRun, PauseAndResumeThroughTheButtonsKeepTheCountdown) {
    const std::string script = "10.3 click PauseButton\n15.3 click PauseResumeButton\n";
    struct Stop {
        const char* seconds;
        const char* script;
    };
    // The paused run at 20 s has played as long as the unpaused one at 15 s.
    const Stop stops[] = {
        {"10.5", script.c_str()}, {"15.2", script.c_str()}, {"20", script.c_str()}, {"15", ""}};
    e2e::RunResult r[std::size(stops)];
    e2e::forEachParallel(std::size(stops),
                         [&](std::size_t i) { r[i] = level1(stops[i].script, stops[i].seconds); });
    const auto pausedAt = r[0].summary(), stillPaused = r[1].summary(), resumed = r[2].summary(),
               unpaused = r[3].summary();
    ASSERT_TRUE(pausedAt.is_object() && stillPaused.is_object() && resumed.is_object() &&
                unpaused.is_object());

    for (const auto* s : {&pausedAt, &stillPaused}) {
        EXPECT_TRUE((*s)["level"]["paused"]);
        EXPECT_FALSE((*s)["level"]["isGame"]);
        EXPECT_EQ((*s)["timeScale"], 0.0);
    }
    EXPECT_EQ(stillPaused["level"]["time"], pausedAt["level"]["time"]);

    EXPECT_FALSE(resumed["level"]["paused"]);
    EXPECT_TRUE(resumed["level"]["isGame"]);
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_EQ(resumed["level"]["time"], unpaused["level"]["time"]);
    EXPECT_LT(resumed["level"]["time"], pausedAt["level"]["time"]);
}

TEST(LevelRun, ThePausePanelsMenuButtonLeadsToTheMainMenuAtTimeScaleOne) {
    const auto s = level1("10.3 click PauseButton\n11.3 click PauseMenuButton\n", "20").summary();
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["scene"], "1.MainMenu");
    EXPECT_EQ(s["timeScale"], 1.0);
    EXPECT_TRUE(s["level"].is_null());
    // Leaving asks for an interstitial, the primary network first.
    bool shown = false;
    for (const auto& ad : s["ads"])
        shown |= ad["event"] == "show" && ad["network"] == "primary";
    EXPECT_TRUE(shown);
}

TEST(LevelRun, TheRifleAnswersOnlyInPlayAndSwitchesOnlyToBoughtRifles) {
    // Fire, switch and reload in the intro and behind the pause panel; a switch in play.
    const std::string blocked = "2 hold Fire1 0.3\n2.5 tap Q\n3 tap R\n10.3 click PauseButton\n"
                                "11 hold Fire1 0.3\n11.5 tap Q\n11.7 tap R\n";
    const std::string switched = "9.5 tap Q\n";
    e2e::RunResult r[3];
    e2e::forEachParallel(3, [&](std::size_t i) {
        if (i == 0) r[i] = level1(blocked, "12");
        if (i == 1) r[i] = level1(switched, "10"); // only the first rifle owned
        if (i == 2) r[i] = level1(switched, "10", {{"gun2", 1}});
    });
    const auto paused = r[0].summary(), alone = r[1].summary(), bought = r[2].summary();
    ASSERT_TRUE(paused.is_object() && alone.is_object() && bought.is_object());
    EXPECT_TRUE(paused["level"]["paused"]);
    EXPECT_EQ(paused["level"]["gun"], 0);
    EXPECT_EQ(paused["level"]["chamber"], 1);
    EXPECT_EQ(alone["level"]["gun"], 0);
    EXPECT_EQ(alone["level"]["chamber"], 1);
    EXPECT_GT(alone["level"]["clip"], 0);
    EXPECT_EQ(paused["level"]["clip"], alone["level"]["clip"]); // a full clip: nothing fired
    EXPECT_EQ(bought["level"]["gun"], 2);
}

} // namespace
