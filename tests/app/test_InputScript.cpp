#include "app/InputScript.h"

#include <gtest/gtest.h>

namespace {

using K = app::ScriptAction::Kind;

TEST(InputScript, ParsesEveryActionSortedByTime) {
    auto r = app::parseInputScript(R"(# a comment
2.0 hold Fire1 0.5
0.5 tap "Fire2"   # trailing comment

1 axis "Mouse X" -0.25 2
3 click "LevelButton1"
4 slider sensitivity 0.7
5 call GameManager.PausePanel 2
5 call Loading.Go "5.Levels"
5 call A.B 1.5
6 pause
7 resume
8 quit
)");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.actions.size(), 11u);
    EXPECT_EQ(r.actions[0].kind, K::Tap);
    EXPECT_EQ(r.actions[0].name, "Fire2");
    EXPECT_EQ(r.actions[1].kind, K::Axis);
    EXPECT_EQ(r.actions[1].name, "Mouse X");
    EXPECT_FLOAT_EQ(r.actions[1].value, -0.25f);
    EXPECT_EQ(r.actions[2].kind, K::Hold);
    EXPECT_DOUBLE_EQ(r.actions[2].seconds, 0.5);
    EXPECT_EQ(r.actions[3].name, "LevelButton1");
    EXPECT_EQ(r.actions[5].name, "GameManager");
    EXPECT_EQ(r.actions[5].operation, "PausePanel");
    // The argument's type follows its spelling: 2 is an int, quoted text a string and 1.5 a float.
    // std::get throws if the variant holds another type.
    EXPECT_EQ(std::get<int>(r.actions[5].arg), 2);
    EXPECT_EQ(std::get<std::string>(r.actions[6].arg), "5.Levels");
    EXPECT_FLOAT_EQ(std::get<float>(r.actions[7].arg), 1.5f);
    EXPECT_EQ(r.actions[10].kind, K::Quit);
}

TEST(InputScript, MalformedLinesNameTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c : {Case{"1 hold Fire1", "line 1:"}, Case{"\n\nx tap Fire1", "line 3:"},
                   Case{"1 tap Fire9", "unknown control"}, Case{"1 axis Wheel 1 1", "unknown axis"},
                   Case{"1 jump", "unknown action"}, Case{"1 click \"Play", "unterminated"},
                   Case{"1 call NoDot", "Class.Operation"}, Case{"1 pause now", "takes nothing"},
                   Case{"-1 tap R", "time"}, Case{"1 hold R 0", "seconds"},
                   Case{"1 slider s high", "not a number"}, Case{"1", "an action"}}) {
        auto r = app::parseInputScript(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " -> " << r.error;
        EXPECT_TRUE(r.actions.empty());
    }
}

} // namespace
