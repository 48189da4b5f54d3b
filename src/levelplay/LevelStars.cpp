#include "LevelStars.h"

#include "GameManager.h"
#include "Helper.h"
#include "Player_EnergyBar.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <bit>

namespace {

using Goal = LevelStars::Goal;

// One goal per level, index i for the level numbered i + 1. The bars are set from the difficulty
// report so that even a skilled player meets fewer of them as the levels go on.
constexpr std::array<LevelStars::MasteryGoal, 8> kMastery{{
    {Goal::RoundsWasted, 0, nullptr},
    {Goal::TimeLeft, 48, nullptr},
    {Goal::TrucksStopped, 0, "Stop both trucks before they come round the loop"},
    {Goal::TimeLeft, 102, nullptr},
    {Goal::RoundsWasted, 2, nullptr},
    {Goal::TrucksStopped, 0, "Stop the supply truck before it reaches the sheds"},
    {Goal::HeadShots, 0, nullptr},
    {Goal::RoundsWasted, 0, nullptr},
}};

constexpr int kHalfHealth = Player_EnergyBar::kFullHealth / 2;

} // namespace

LevelStars::MasteryGoal LevelStars::masteryOf(int levelIndex) {
    const int last = static_cast<int>(kMastery.size()) - 1;
    return kMastery[static_cast<std::size_t>(std::clamp(levelIndex, 0, last))];
}

bool LevelStars::met(const MasteryGoal& goal, const Run& run) {
    switch (goal.goal) {
    case Goal::HeadShots:
        return run.kills > 0 && run.headKills >= run.kills;
    case Goal::TimeLeft:
        return run.timeLeft >= goal.bar;
    case Goal::RoundsWasted:
        return run.roundsFired - run.roundsStruck <= goal.bar;
    case Goal::TrucksStopped:
        return run.trucks > 0 && run.trucksThrough == 0;
    }
    return false;
}

int LevelStars::goalsMet(int levelIndex, const Run& run) {
    int bits = 0;
    if (run.won) bits |= Win;
    if (run.health >= kHalfHealth) bits |= Health;
    if (met(masteryOf(levelIndex), run)) bits |= Mastery;
    return bits;
}

int LevelStars::earned(int levelIndex, const Run& run) {
    return run.won ? goalsMet(levelIndex, run) : 0;
}

int LevelStars::count(int bits) {
    return std::popcount(static_cast<unsigned>(bits & kAllStars));
}

std::string LevelStars::asks(int levelIndex, Star star) {
    switch (star) {
    case Win:
        return "Win the level";
    case Health:
        return "Finish with at least half your health";
    case Mastery:
        break;
    }
    const MasteryGoal m = masteryOf(levelIndex);
    if (m.says) return m.says;
    switch (m.goal) {
    case Goal::HeadShots:
        return "Make every kill a head shot";
    case Goal::TimeLeft:
        return "Finish with " + GameManager::countdownText(m.bar / 60, m.bar % 60) +
               " or more on the clock";
    case Goal::RoundsWasted:
        return m.bar == 0 ? "Waste no round: every shot hits"
                          : "Waste no more than " + std::to_string(m.bar) + " rounds";
    case Goal::TrucksStopped:
        return "Stop every truck before its run ends";
    }
    return {};
}

const char* LevelStars::nameOf(Goal goal) {
    switch (goal) {
    case Goal::HeadShots:
        return "headShots";
    case Goal::TimeLeft:
        return "timeLeft";
    case Goal::RoundsWasted:
        return "roundsWasted";
    case Goal::TrucksStopped:
        return "trucksStopped";
    }
    return "";
}

int LevelStars::stored(const eng::PrefStore& prefs, int levelIndex) {
    const std::string key = indexedKey(kKeyBase, levelIndex);
    const int value = prefs.getInt(key, 0);
    if (value >= 0 && value <= kAllStars) return value;
    eng::Log::warning("Stored " + key + " = " + std::to_string(value) +
                      " is not a set of stars; read as none");
    return 0;
}

int LevelStars::keep(eng::PrefStore& prefs, int levelIndex, int bits) {
    const int best = stored(prefs, levelIndex) | (bits & kAllStars);
    const std::string key = indexedKey(kKeyBase, levelIndex);
    if (prefs.getInt(key, -1) != best) prefs.setInt(key, best);
    return best;
}
