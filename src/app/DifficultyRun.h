#pragma once
// One level played to its end by the bot at one skill, in this process, as the headless host
// would run it: the measurement behind the difficulty report.

#include "BotSkill.h"

#include <cstdint>
#include <string>

namespace app {

struct RunOutcome {
    int level = 0; // from 1
    BotSkill skill = BotSkill::Steady;
    std::uint64_t seed = 0;
    /// The level's first end was its completion.
    bool won = false;
    /// Health and countdown seconds left at that end.
    int health = 0;
    int timeLeft = 0;
    int kills = 0;
    int enemies = 0;
    /// Star bits (LevelStars) the run earned, and the goals it met whether won or not.
    int stars = 0;
    int goals = 0;
    /// What the mastery goals look at: kills by a head shot, rounds fired and those that struck
    /// an enemy, trucks that reached the end of their circuit.
    int headKills = 0;
    int roundsFired = 0;
    int roundsStruck = 0;
    int trucksThrough = 0;
    /// Seconds of play from the start of play to the end.
    double playedSeconds = 0.0;
    /// False when the level could not be started; `won` is then false too.
    bool started = false;
};

/// Frames per second of the measured runs (the headless host's default).
inline constexpr int kDifficultyFps = 60;

/// Plays level `level` with the first gun from a fresh store, seeded with `seed`, until it ends
/// or its time limit and some margin have passed.
RunOutcome runLevel(int level, BotSkill skill, std::uint64_t seed);

/// One outcome as a JSON object on one line.
std::string outcomeJson(const RunOutcome& r);
/// An outcome read back from such a line; false when the line is not one.
bool outcomeFromJson(const std::string& line, RunOutcome& out);

} // namespace app
