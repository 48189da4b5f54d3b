#include "Score_Count.h"

#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/ui/Label.h"

#include <string>

namespace {
// Game_Manager writes the same key from its own constant, so the two strings must stay equal.
constexpr const char* kTotalScoreKey = "TotalScore";
}

void Score_Count::bindMethods(eng::MethodBinder<Score_Count>& m) {
    m.bind("Add_Score", &Score_Count::Add_Score);
}

void Score_Count::onCreate() {
    instance = this;
}

void Score_Count::onStart() {
    const int stored = engine().prefs().getInt(kTotalScoreKey, 0);
    if (totalscore) totalscore->text = std::to_string(stored);
    TotalScore = stored;
}

void Score_Count::onUpdate() {
    if (Score) Score->text = std::to_string(score);
}

void Score_Count::Add_Score() {
    TotalScore = eng::saturatingAdd(TotalScore, score);
    engine().prefs().setInt(kTotalScoreKey, TotalScore);
    engine().prefs().save();
}
