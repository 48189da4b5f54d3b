#pragma once
// Three stars a level: one for the win, one for finishing with at least half the health, and one
// for the level's own mastery goal, chosen from what its play records (head shots, the clock, the
// rounds, the trucks). Only a win earns stars. Each level keeps the best ever under a key of its
// own: a star once earned stays, whatever later runs do.

#include <array>
#include <string>

namespace eng {
class PrefStore;
}

class LevelStars {
  public:
    /// The stars as bits of the stored value.
    enum Star : int { Win = 1, Health = 2, Mastery = 4 };
    static constexpr std::array<Star, 3> kStars{Win, Health, Mastery};
    static constexpr int kAllStars = Win | Health | Mastery;
    /// Stored int per level: "levelStars" + index (from 0), the stars earned as bits; absent: none.
    static constexpr const char* kKeyBase = "levelStars";

    /// The kinds of mastery goal.
    enum class Goal {
        /// Every kill made by a round that struck a head.
        HeadShots,
        /// At least `bar` seconds left on the countdown.
        TimeLeft,
        /// At most `bar` rounds fired that struck no enemy.
        RoundsWasted,
        /// Every truck stopped before it reached the last point of its circuit.
        TrucksStopped,
    };
    struct MasteryGoal {
        Goal goal = Goal::TimeLeft;
        /// Seconds for TimeLeft, rounds for RoundsWasted; unused by the others.
        int bar = 0;
        /// What the goal asks in this level's own words; nothing for the kind's words.
        const char* says = nullptr;
    };

    /// What a run did that the stars ask about.
    struct Run {
        bool won = false;
        int health = 0;
        int timeLeft = 0;
        int kills = 0;
        /// Kills whose killing round struck a head.
        int headKills = 0;
        int roundsFired = 0;
        /// Rounds that struck an enemy.
        int roundsStruck = 0;
        /// Trucks of the level, and those that reached the last point of their circuit.
        int trucks = 0;
        int trucksThrough = 0;
    };

    /// The mastery goal of the level with index `levelIndex` (from 0); the last level's for an
    /// index beyond the table, the first's below it.
    static MasteryGoal masteryOf(int levelIndex);
    /// True when `run` meets `goal`.
    static bool met(const MasteryGoal& goal, const Run& run);
    /// The goals `run` meets on that level, as star bits, whether or not it was won.
    static int goalsMet(int levelIndex, const Run& run);
    /// The stars `run` earns on that level: its goals met, none without the win.
    static int earned(int levelIndex, const Run& run);
    /// Stars among `bits`.
    static int count(int bits);
    /// What `star` asks on that level, as the panels say it ("Win the level").
    static std::string asks(int levelIndex, Star star);
    /// The goal's name in the run summary ("headShots").
    static const char* nameOf(Goal goal);

    /// The stars stored for that level; a stored value that is not a set of stars is logged and
    /// read as none.
    static int stored(const eng::PrefStore& prefs, int levelIndex);
    /// Adds `bits` to the level's stored stars (never takes one away) and returns the best ever.
    static int keep(eng::PrefStore& prefs, int levelIndex, int bits);
};
