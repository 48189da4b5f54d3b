// The bot at each human skill on the small range: it still plays only through queued input
// and kills what it fights, but the less skilled it is, the later it fires and the longer it
// takes.

#include "BotFixture.h"

namespace bottest {
namespace {

struct Fight {
    int firstShotFrame = -1;
    int frames = 0;
};

class BotSkills : public BotFixture {
  protected:
    // Two soldiers far out, one after the other, with the bot of `skill`, in a scene of their
    // own.
    Fight fight(app::BotSkill skill, std::uint64_t seed) {
        start();
        app::Bot& b = playAs(skill, seed);
        Enemy_static& a = soldier("A", -8.0f, 140.0f);
        Enemy_static& c = soldier("C", 10.0f, 150.0f);
        Fight out;
        const bool done = play(
            [&] {
                if (out.firstShotFrame < 0 && b.shots() > 0) out.firstShotFrame = out.frames;
                ++out.frames;
                return a.isdead && c.isdead;
            },
            60 * 60);
        EXPECT_TRUE(done) << "both soldiers still standing after a minute";
        return out;
    }
};

TEST_F(BotSkills, EachSkillKillsThroughInputAloneAndALesserOneTakesLonger) {
    Fight last = fight(app::BotSkill::Steady, 1);
    for (app::BotSkill s : {app::BotSkill::Skilled, app::BotSkill::Casual, app::BotSkill::Novice}) {
        SCOPED_TRACE(std::string(app::nameOf(s)));
        const Fight f = fight(s, 1);
        const app::BotSkillProfile& p = app::profileOf(s);
        // Nothing is fired before he is noticed and the bot has turned to him.
        EXPECT_GE(f.firstShotFrame * kFrame, p.reactionSeconds + p.switchSeconds);
        EXPECT_GT(f.frames, last.frames);
        last = f;
    }
}

} // namespace
} // namespace bottest
