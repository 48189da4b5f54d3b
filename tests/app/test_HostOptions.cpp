#include "app/HostOptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

app::ParseResult parse(std::vector<const char*> args) {
    args.insert(args.begin(), "longshot");
    return app::parseHostOptions(static_cast<int>(args.size()), args.data());
}

TEST(HostOptions, ReadsEveryOption) {
    auto r = parse({"--headless",
                    "--data-dir",
                    "/tmp/d",
                    "--scene",
                    "5.Levels",
                    "--seed",
                    "7",
                    "--fps",
                    "30",
                    "--seconds",
                    "2.5",
                    "--input",
                    "in.txt",
                    "--bot",
                    "--log",
                    "l.txt",
                    "--summary",
                    "--ads",
                    "fill=0.5,latency=2,duration=1",
                    "--screenshot",
                    "s.png",
                    "--at",
                    "1.5",
                    "--safe-area",
                    "132,0,0,63"});
    ASSERT_TRUE(r.ok) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless && o.bot && o.summary);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scene, "5.Levels");
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.fps, 30);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_FALSE(o.frames);
    EXPECT_FLOAT_EQ(o.ads.fill, 0.5f);
    EXPECT_FLOAT_EQ(o.ads.latency, 2.0f);
    EXPECT_FLOAT_EQ(o.ads.duration, 1.0f);
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 1.5);
    EXPECT_EQ(o.safeArea, (eng::SafeArea{132.0f, 0.0f, 0.0f, 63.0f}));
}

TEST(HostOptions, BotTakesASkillAndPlainBotIsTheSteadyOne) {
    struct Case {
        const char* arg;
        app::BotSkill skill;
    };
    for (const Case c :
         {Case{"--bot", app::BotSkill::Steady}, Case{"--bot=steady", app::BotSkill::Steady},
          Case{"--bot=novice", app::BotSkill::Novice}, Case{"--bot=casual", app::BotSkill::Casual},
          Case{"--bot=skilled", app::BotSkill::Skilled}}) {
        SCOPED_TRACE(c.arg);
        const auto r = parse({c.arg});
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(r.options.bot);
        EXPECT_EQ(r.options.botSkill, c.skill);
    }
    EXPECT_FALSE(parse({}).options.bot);
}

TEST(HostOptions, RefusesMalformedCommandLines) {
    for (auto args : std::vector<std::vector<const char*>>{{"--bogus"},
                                                           {"--frames"},
                                                           {"--frames", "ten"},
                                                           {"--seed", "-1"},
                                                           {"--fps", "0"},
                                                           {"--seconds", "x"},
                                                           {"--data-dir"},
                                                           {"--ads", "fill=2"},
                                                           {"--ads", "colour=1"},
                                                           {"--frames", "10", "--seconds", "1"},
                                                           {"--size", "10x"},
                                                           {"--bot=expert"},
                                                           {"--bot="},
                                                           // Numbers that are not numbers.
                                                           {"--seconds", "nan"},
                                                           {"--seconds", "inf"},
                                                           {"--seconds", "1e309"},
                                                           {"--seconds", "0x10"},
                                                           {"--seconds", " 1"},
                                                           {"--seconds", "2e6"},
                                                           {"--at", "nan"},
                                                           {"--at", "-0.5"},
                                                           {"--frames", "+5"},
                                                           {"--frames", "99999999999"},
                                                           {"--seed", "0x10"},
                                                           {"--seed", "18446744073709551616"},
                                                           {"--size", "4294967360x720"},
                                                           {"--size", "1280x-720"},
                                                           {"--ads", "latency=nan"},
                                                           {"--ads", "duration=inf"},
                                                           {"--safe-area", "1,2,3"},
                                                           {"--safe-area", "1,2,3,4,5"},
                                                           {"--safe-area", "1,-2,3,4"},
                                                           {"--safe-area", "1,,3,4"}}) {
        auto r = parse(args);
        SCOPED_TRACE(args.size() > 1 ? std::string(args[0]) + " " + args[1] : args[0]);
        EXPECT_FALSE(r.ok) << args[0];
        EXPECT_FALSE(r.error.empty());
    }
}

} // namespace

namespace {

TEST(HostOptions, NumbersAtTheEndsOfTheirRangesAreTaken) {
    auto r = parse({"--seconds", "1000000", "--at", "0", "--seed", "18446744073709551615", "--size",
                    "16384x64", "--ads", "fill=1,latency=0,duration=1e6"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_DOUBLE_EQ(*r.options.seconds, 1e6);
    EXPECT_EQ(*r.options.seed, 18446744073709551615u);
    EXPECT_EQ(r.options.width, 16384);
    EXPECT_EQ(r.options.height, 64);
}

} // namespace
