#pragma once
// The level's three stars as a checklist: each star with what it asks, filled when earned. On
// the complete panel it also tallies the run when the panel shows: the stars the run earned are
// kept in the store (the best ever stays) and stand out from those earned before. On the level
// selection's mission panel it shows the best ever of the level just picked.

#include "levelplay/LevelStars.h"
#include "platform/core/Component.h"

#include <array>

namespace eng {
class GameObject;
class Image;
class Label;
} // namespace eng

namespace content {

class StarChecklist : public eng::Component {
    ENG_COMPONENT(StarChecklist, eng::Component)
  public:
    /// The level shown (from 0); -1 for the one the store names in "level".
    int levelIndex = -1;
    /// Tally the run when shown (the complete panel).
    bool tally = false;
    /// Per star, in LevelStars::kStars order: its picture and its line.
    std::array<eng::Handle<eng::Image>, LevelStars::kStars.size()> icons;
    std::array<eng::Handle<eng::Label>, LevelStars::kStars.size()> lines;
    /// The goals the run met when it was tallied and the stars it earned, as star bits; -1
    /// before.
    int runGoals = -1;
    int runStars = -1;

    /// What the current level run has done so far, from the level's controller, health holder,
    /// combat feed and trucks; `won` once it is complete and did not fail first.
    static LevelStars::Run runNow();
    /// The current run's goals met and stars earned, as star bits: as the complete panel
    /// tallied them once it showed, else as the run stands (no stars before a win).
    struct Result {
        int goals = 0;
        int stars = 0;
    };
    static Result runResult();

    void onEnable() override;
    void onLateUpdate() override;

  private:
    int shownLevel() const;
    void tallyRun(int level);
    void show(int level, int thisRun, int best);

    bool recountPending_ = false;
};

/// A checklist of `rows` lines of `rowHeight` reference pixels under `parent`, its top left at
/// `topLeft` (anchored to the parent's top centre) and `width` wide.
StarChecklist& addStarChecklist(eng::GameObject& parent, eng::Vec2 topLeft, float width,
                                float rowHeight);

} // namespace content
