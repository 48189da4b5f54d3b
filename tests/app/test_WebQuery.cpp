#include "app/HostOptions.h"
#include "app/WebQuery.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

app::ParseResult parsedOptions(const app::WebQuery& q) {
    std::vector<const char*> argv;
    for (const std::string& a : q.arguments)
        argv.push_back(a.c_str());
    return app::parseHostOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(WebQuery, SharedOptionsBecomeCommandLineArgumentsAndPageOptionsStayApart) {
    app::WebQuery q = app::parseWebQuery(
        "?scene=5.Levels&seed=42&bot&headless&frames=600&ads=fill%3D0.5,latency=2"
        "&input=runs/level1.txt&prefs=%2Fprefs%20one.json&store=run-7&screenshot&at=1.5"
        "&safe-area=120,0,90,30");
    ASSERT_EQ(q.error, "");
    EXPECT_EQ(q.arguments, (Args{"longshot", "--scene", "5.Levels", "--seed", "42", "--bot",
                                 "--headless", "--frames", "600", "--ads", "fill=0.5,latency=2",
                                 "--at", "1.5", "--safe-area", "120,0,90,30"}));
    EXPECT_EQ(q.inputUrl, "runs/level1.txt");
    EXPECT_EQ(q.prefsUrl, "/prefs one.json");
    EXPECT_EQ(q.store, "run-7");
    EXPECT_TRUE(q.screenshot);

    app::ParseResult r = parsedOptions(q);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.scene, "5.Levels");
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_TRUE(r.options.headless && r.options.bot);
    EXPECT_EQ(*r.options.frames, 600);
    EXPECT_FLOAT_EQ(r.options.ads.fill, 0.5f);
    EXPECT_DOUBLE_EQ(r.options.screenshotAt, 1.5);
    EXPECT_EQ(r.options.safeArea, (eng::SafeArea{120.0f, 0.0f, 90.0f, 30.0f}));

    app::WebQuery plain = app::parseWebQuery("");
    EXPECT_EQ(plain.arguments, Args{"longshot"});
    EXPECT_EQ(plain.store, "longshot");
    EXPECT_FALSE(plain.screenshot);
}

TEST(WebQuery, RecordAndReplayBecomeTheCommandLinesRecordAndReplay) {
    struct Case {
        const char* query;
        std::string record, replay, replayUrl;
        bool keepNoReplay = false;
    };
    for (const Case& c :
         {Case{"?record=1&scene=5.Levels", app::kWebRecordTarget, "", ""},
          Case{"?record", app::kWebRecordTarget, "", ""}, Case{"?record=0", "", "", "", true},
          Case{"?replay=runs%2Fone.replay&headless", "", app::kWebReplayFile, "runs/one.replay"}}) {
        SCOPED_TRACE(c.query);
        app::WebQuery q = app::parseWebQuery(c.query);
        ASSERT_EQ(q.error, "");
        EXPECT_EQ(q.replayUrl, c.replayUrl);
        EXPECT_EQ(q.keepNoReplay, c.keepNoReplay);
        app::ParseResult r = parsedOptions(q);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.options.recordFile, c.record);
        EXPECT_EQ(r.options.replayFile, c.replay);
    }
}

TEST(WebQuery, BadQueriesGiveOneLineAndSharedOptionsTheCommandLinesOwnWords) {
    struct Case {
        const char* query;
        const char* error; // the query's own error, or the command line's
    };
    for (Case c :
         {Case{"?seed=abc", "--seed needs a whole number from 0 to 18446744073709551615"},
          Case{"?fps", "--fps needs a whole number from 1 to 1000"},
          Case{"?frames=10&seconds=2", "--frames and --seconds exclude each other"},
          Case{"?ads=fill=2", "--ads: bad item 'fill=2'"},
          Case{"?data-dir=/tmp", "unknown option ?data-dir=/tmp"},
          Case{"?bot=1", "unknown option ?bot=1"},
          Case{"?store=../x", "store needs a name of up to 64 letters, digits, '-' and '_'"},
          Case{"?store=", "store needs a name of up to 64 letters, digits, '-' and '_'"},
          Case{"?input=", "input needs an address on this page's own site"},
          Case{"?scene=%zz", "malformed escape in ?scene=%zz"},
          Case{"?scene=%4", "malformed escape in ?scene=%4"},
          Case{"?record=yes", "unknown option ?record=yes"},
          Case{"?replay=", "replay needs an address on this page's own site"},
          Case{"?replay=a.replay&prefs=p.json", "replay plays the recorded run; drop prefs"},
          Case{"?input=a.txt&replay=a.replay", "replay plays the recorded run; drop input"},
          Case{"?replay=a.replay&bot", "--replay plays the recorded run; drop --bot"},
          Case{"?record=1&replay=a.replay", "--replay plays the recorded run; drop --record"}}) {
        SCOPED_TRACE(c.query);
        app::WebQuery q = app::parseWebQuery(c.query);
        std::string error = q.error;
        if (error.empty()) error = parsedOptions(q).error;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
