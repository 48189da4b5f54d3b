// The human limits of the bot's skills, one at a time: an enemy or a threat is noticed only
// after the reaction time, a new target waits out the switch, a swing overshoots and settles,
// the tremor grows with zoom and with sway, a swing is capped at the skill's speed, reloads
// come late, and the chances follow the seed alone.

#include "app/BotHuman.h"
#include "platform/core/Engine.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using app::BotHuman;
using app::BotSkillProfile;
using app::BotTarget;
using app::BotUrgency;

constexpr float kFrame = 1.0f / 60.0f;

// A profile with only the limits a test names.
BotSkillProfile quiet() {
    return {};
}

class BotHumanTest : public ::testing::Test {
  protected:
    BotTarget target(bool inSight, BotUrgency urgency = BotUrgency::Other) {
        BotTarget t;
        t.object = &enemy;
        t.inSight = inSight;
        t.urgency = urgency;
        return t;
    }
    // Runs `seconds` of frames, perceiving `t` each frame; what it made of him last.
    std::vector<BotTarget> watch(BotHuman& h, const BotTarget& t, float seconds) {
        std::vector<BotTarget> seen;
        for (float s = 0.0f; s < seconds - 1e-4f; s += kFrame) {
            h.tick(kFrame);
            seen = {t};
            h.perceive(seen);
        }
        return seen;
    }
    // Where a point 100 units straight ahead seems to be: its sideways and upward offsets.
    static eng::Vec2 offsetAhead(const BotHuman& h) {
        const eng::Vec3 p = h.shifted(eng::Vec3(0.0f), {0.0f, 0.0f, 100.0f});
        return {p.x, p.y};
    }

    eng::Engine engine;
    eng::GameObject& enemy = engine.createObject("Enemy");
};

TEST_F(BotHumanTest, NoticesAnEnemyAndAThreatOnlyAfterTheReactionTime) {
    BotSkillProfile p = quiet();
    p.reactionSeconds = 0.5f;
    BotHuman h(p, 1);
    EXPECT_TRUE(watch(h, target(true), 0.4f).empty()) << "noticed before the reaction time";
    // A glimpse cut short starts over.
    watch(h, target(false), 0.1f);
    EXPECT_TRUE(watch(h, target(true), 0.4f).empty());
    ASSERT_EQ(watch(h, target(true), 0.2f).size(), 1u);
    // Once known he stays known behind cover.
    EXPECT_EQ(watch(h, target(false), 1.0f).size(), 1u);

    // He opens fire: for the reaction time the bot still sees a quiet enemy.
    EXPECT_EQ(watch(h, target(true, BotUrgency::Firing), 0.4f)[0].urgency, BotUrgency::Other);
    EXPECT_EQ(watch(h, target(true, BotUrgency::Firing), 0.2f)[0].urgency, BotUrgency::Firing);
}

TEST_F(BotHumanTest, ANewTargetWaitsOutTheSwitch) {
    BotSkillProfile p = quiet();
    p.switchSeconds = 0.3f;
    BotHuman h(p, 1);
    h.tick(kFrame);
    h.follow(&enemy);
    EXPECT_FALSE(h.ready());
    for (int i = 0; i < 17; ++i)
        h.tick(kFrame);
    EXPECT_FALSE(h.ready());
    h.tick(2.0f * kFrame);
    EXPECT_TRUE(h.ready());
    // Following the same one again does not start another pause.
    h.follow(&enemy);
    EXPECT_TRUE(h.ready());
}

TEST_F(BotHumanTest, ASwingOvershootsThenSettlesBackAcrossTheTarget) {
    BotSkillProfile p = quiet();
    p.overshootShare = 0.25f;
    p.settleSeconds = 0.3f;
    BotHuman h(p, 1);
    h.follow(&enemy);
    h.tick(kFrame);
    h.plan({4.0f, 0.0f}); // a swing of 4 degrees to the right
    h.steady(1.0f, 0.0f);
    // A quarter of the swing past the target, to the right, at 100 units.
    EXPECT_NEAR(offsetAhead(h).x, 100.0f * std::tan(glm::radians(1.0f)), 1e-3f);
    EXPECT_NEAR(offsetAhead(h).y, 0.0f, 1e-4f);
    // Within reach the settling starts; one time constant later it has swung back short.
    EXPECT_FLOAT_EQ(h.swingShare({0.5f, 0.0f}, 0.5f), 0.5f);
    for (int i = 0; i < 18; ++i) {
        h.tick(kFrame);
        h.steady(1.0f, 0.0f);
    }
    EXPECT_LT(offsetAhead(h).x, -0.4f);
    for (int i = 0; i < 60; ++i) {
        h.tick(kFrame);
        h.steady(1.0f, 0.0f);
    }
    EXPECT_LT(std::abs(offsetAhead(h).x), 0.1f);

    // A long swing overshoots by no more than the longest overshoot.
    BotHuman far(p, 1);
    far.follow(&enemy);
    far.plan({0.0f, 40.0f});
    far.steady(1.0f, 0.0f);
    EXPECT_NEAR(offsetAhead(far).y, 100.0f * std::tan(glm::radians(app::kMaxOvershootDegrees)),
                1e-3f);
}

TEST_F(BotHumanTest, TremorGrowsWithZoomAndWithSway) {
    BotSkillProfile p = quiet();
    p.tremorDegrees = 0.1f;
    p.zoomGrowth = 0.5f;
    p.swayGrowth = 1.0f;
    // Root mean square of the sideways error over a long steady aim, degrees.
    auto spread = [&](float magnification, float sway) {
        BotHuman h(p, 7);
        double sum = 0.0;
        const int frames = 6000;
        for (int i = 0; i < frames; ++i) {
            h.tick(kFrame);
            h.steady(magnification, sway);
            const float deg = glm::degrees(std::atan(offsetAhead(h).x / 100.0f));
            sum += static_cast<double>(deg) * deg;
        }
        return std::sqrt(sum / frames);
    };
    const double held = spread(1.0f, 0.0f);
    EXPECT_GT(held, 0.05);
    EXPECT_LT(held, 0.12);
    EXPECT_NEAR(spread(3.0f, 0.0f) / held, 2.0, 0.35) << "zoom 3 doubles it";
    EXPECT_NEAR(spread(1.0f, 1.0f) / held, 2.0, 0.35) << "full sway doubles it";
}

TEST_F(BotHumanTest, SwingsNoFasterThanTheSkillAllows) {
    BotSkillProfile p = quiet();
    p.turnDegreesPerSecond = 30.0f; // half a degree per frame
    BotHuman h(p, 1);
    h.tick(kFrame);
    EXPECT_NEAR(h.swingShare({10.0f, 0.0f}, 0.5f), 0.05f, 1e-5f);
    EXPECT_NEAR(h.swingShare({0.0f, 0.5f}, 0.5f), 0.5f, 1e-5f);
    // The steady bot's profile leaves the swing alone.
    BotHuman steady(quiet(), 1);
    steady.tick(kFrame);
    EXPECT_FLOAT_EQ(steady.swingShare({90.0f, 0.0f}, 0.5f), 0.5f);
}

TEST_F(BotHumanTest, ReloadsComeLate) {
    BotSkillProfile p = quiet();
    p.reloadDelaySeconds = 0.5f;
    BotHuman h(p, 1);
    int frames = 0;
    for (; frames < 120; ++frames) {
        h.tick(kFrame);
        if (h.reloadDue(true)) break;
    }
    EXPECT_NEAR(frames * kFrame, 0.5f, 2.0f * kFrame);
    // A rifle that no longer wants it starts the wait afresh.
    h.reloadDue(false);
    h.tick(kFrame);
    EXPECT_FALSE(h.reloadDue(true));
}

TEST_F(BotHumanTest, TheChancesFollowTheSeedAlone) {
    BotSkillProfile p = app::profileOf(app::BotSkill::Novice);
    auto run = [&](std::uint64_t seed) {
        BotHuman h(p, seed);
        std::vector<float> trace;
        for (int i = 0; i < 200; ++i) {
            h.tick(kFrame);
            h.steady(1.0f, 0.5f);
            trace.push_back(offsetAhead(h).x);
            if (i % 20 == 0) {
                h.fired();
                trace.push_back(h.leadShare());
            }
        }
        return trace;
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
}

} // namespace
