#pragma once
// The score counter: the run's score on screen and the accumulated score in the store.

#include "platform/core/Component.h"

namespace eng {
class Label;
}

class Score_Count : public eng::Component {
    ENG_COMPONENT(Score_Count, eng::Component)
  public:
    /// The registered counter; the last one created wins.
    static inline eng::Handle<Score_Count> instance;

    /// Shows `score`, refreshed every frame.
    eng::Handle<eng::Label> Score;
    /// Score of the current run.
    int score = 0;
    /// Shows the accumulated score as read at start.
    eng::Handle<eng::Label> totalscore;
    /// Accumulated score, mirrored in the store under "TotalScore".
    int TotalScore = 0;

    /// The registered counter, or nullptr.
    static Score_Count* Instance() { return instance.get(); }
    /// Adds `score` to the accumulated score, stores it and saves the store at once.
    void Add_Score();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    static void bindMethods(eng::MethodBinder<Score_Count>& m);
};
