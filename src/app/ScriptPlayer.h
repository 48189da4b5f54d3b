#pragma once
// Plays a parsed input script into the engine: each action when host time reaches it.

#include "InputScript.h"

#include <cstddef>
#include <vector>

namespace eng {
class Engine;
} // namespace eng

namespace app {

class ReplayRecorder;

class ScriptPlayer {
  public:
    ScriptPlayer(eng::Engine& engine, std::vector<ScriptAction> actions)
        : engine_(engine), actions_(std::move(actions)) {}

    /// Runs every action due by `hostSeconds`; call it before the frame that starts then.
    void runDue(double hostSeconds);
    /// True once every action has run.
    bool finished() const { return next_ >= actions_.size(); }
    /// Tells `recorder` of every action that works the game directly (not through input).
    void setRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }
    /// Does one action to the engine, as a script line would.
    static void perform(eng::Engine& engine, const ScriptAction& a);

  private:
    eng::Engine& engine_;
    ReplayRecorder* recorder_ = nullptr;
    std::vector<ScriptAction> actions_;
    std::size_t next_ = 0;
};

} // namespace app
