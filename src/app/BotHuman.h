#pragma once
// The human side of a bot at a human skill: what it has noticed, where it believes it aims and
// when its hands are ready. The bot asks it at each step; it keeps a clock of real seconds and
// draws its chances from a generator of its own, never from the game's random source.

#include "BotAim.h"
#include "BotSkill.h"
#include "BotTarget.h"
#include "platform/core/Random.h"

#include <vector>

namespace eng {
class Camera;
} // namespace eng

namespace app {

class BotHuman {
  public:
    /// Time constant of the hand's tremor wandering, seconds.
    static constexpr float kTremorSeconds = 0.4f;
    /// Time constant of the hand smoothing the tremor, seconds.
    static constexpr float kHandSeconds = 0.15f;

    BotHuman(const BotSkillProfile& profile, std::uint64_t seed);

    /// Moves its clock on by a frame of `seconds` of real time.
    void tick(float seconds);
    /// Drops the enemies not yet noticed and lowers the urgency of a threat not yet noticed.
    void perceive(std::vector<BotTarget>& targets);
    /// Tells it which enemy the bot deals with now (nullptr: none); a change starts the
    /// pause before the next swing.
    void follow(eng::GameObject* target);
    /// False while it has not yet turned to the current target.
    bool ready() const;
    /// Share of the moving target's flight-time lead it allows for in this shot.
    float leadShare() const { return leadShare_; }
    /// At the start of the swing to a new target (once per target): the overshoot that will
    /// end it, along `swing`, the turn to the target in degrees.
    void plan(const AimTurn& swing);
    /// Moves the hand's error on by this step: the overshoot settling and the tremor, which
    /// grows with `magnification` (the unscoped field of view over the current one) and with
    /// `sway` (the aim's sway factor: 1 breathing, 0 held).
    void steady(float magnification, float sway);
    /// Where it believes `point` is, seen from `eye`: off by the hand's error.
    eng::Vec3 shifted(const eng::Vec3& eye, const eng::Vec3& point) const;
    /// The share of `turn` (degrees still to swing) that may be asked for this frame at the
    /// bot's gain; the swing's settling starts once no limit applies.
    float swingShare(const AimTurn& turn, float gain);
    /// True when it waits for the held breath before this shot.
    bool waitsForBreath() const { return !skipBreath_; }
    /// The on-target share of a shot, or 0 for the steady bot's.
    float fireShare() const { return profile_.fireShare; }
    /// Given that the rifle wants reloading now, whether the key comes this step.
    bool reloadDue(bool wanted);
    /// After a shot: the chances of the next one are drawn.
    void fired();

  private:
    struct Noticed {
        eng::Handle<eng::GameObject> enemy;
        double inSightSince = -1.0;
        bool known = false;
        BotUrgency urgency = BotUrgency::Other;
        BotUrgency pending = BotUrgency::Other;
        double pendingSince = 0.0;
    };
    Noticed& noticedOf(eng::GameObject& enemy);
    float gaussian();
    void drawShot();

    BotSkillProfile profile_;
    eng::Random random_;
    double now_ = 0.0;
    std::vector<Noticed> noticed_;
    eng::Handle<eng::GameObject> following_;
    double readyAt_ = 0.0;
    float frame_ = 0.0f;
    // The swing's overshoot, degrees right and up, and when its settling began (< 0: swinging).
    eng::Vec2 overshoot_{0.0f};
    bool planned_ = false;
    double settleFrom_ = -1.0;
    eng::Vec2 tremor_{0.0f};
    eng::Vec2 hand_{0.0f};
    // Overshoot and tremor of this step, degrees right and up.
    eng::Vec2 error_{0.0f};
    float leadShare_ = 1.0f;
    bool skipBreath_ = false;
    double dryFrom_ = -1.0;
};

} // namespace app
