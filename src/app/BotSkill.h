#pragma once
// How well the bot plays. The steady bot is the machine that proves a level can be won; the
// three human skills give it a person's limits: it notices a new enemy or threat only after a
// reaction time, swings the scope at a human speed and overshoots before it settles, its hand
// trembles more at a stronger zoom and when the breath is not held, it sometimes misjudges a
// moving target's lead or fires before the breath is held, and it reloads a little late.

#include <optional>
#include <string_view>

namespace app {

enum class BotSkill { Steady, Novice, Casual, Skilled };

/// A skill's limits. All zero is the steady bot.
struct BotSkillProfile {
    /// Seconds an enemy must be in sight, or a threat must last, before it is noticed.
    float reactionSeconds = 0.0f;
    /// Seconds of stillness after the target changes, before the swing to the next one.
    float switchSeconds = 0.0f;
    /// Fastest swing of the view, degrees per second; 0 leaves it unlimited.
    float turnDegreesPerSecond = 0.0f;
    /// A swing ends this share of its length past the target, at most kMaxOvershootDegrees.
    float overshootShare = 0.0f;
    /// Time constant of the overshoot dying away, seconds.
    float settleSeconds = 0.0f;
    /// Standard deviation of the hand's steady aim error on each axis, scoped at the first
    /// zoom level with the breath held, degrees.
    float tremorDegrees = 0.0f;
    /// Extra share of tremor per unit of magnification beyond the first zoom level.
    float zoomGrowth = 0.0f;
    /// Extra share of tremor at full sway (the breath not held at all).
    float swayGrowth = 0.0f;
    /// Chance per shot that a moving target's lead is misjudged (none or twice too much).
    float missLeadChance = 0.0f;
    /// Chance per shot that it does not wait for the breath to be held.
    float breathSkipChance = 0.0f;
    /// Seconds between the rifle running dry and the reload key.
    float reloadDelaySeconds = 0.0f;
    /// How far off the point it believes it aims at a shot may leave, as a share of the
    /// target's half-width; 0 keeps the steady bot's own.
    float fireShare = 0.0f;
};

/// The longest overshoot of a swing, degrees.
inline constexpr float kMaxOvershootDegrees = 1.5f;

/// The limits of `skill`.
const BotSkillProfile& profileOf(BotSkill skill);
/// "steady", "novice", "casual" or "skilled".
std::string_view nameOf(BotSkill skill);
/// The skill of that name, or nothing.
std::optional<BotSkill> botSkillNamed(std::string_view name);

} // namespace app
