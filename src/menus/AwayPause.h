#pragma once
// A level in play pauses as its pause button does whenever the player is away from it: the
// app hidden, minimised or out of focus, or covered by a full-screen ad. It stays on its pause
// panel when the player comes back, so play goes on only when the player says so. Play that
// starts while the app is away (an intro ending behind a hidden window) pauses at once. Every
// host installs it once for the whole run.

#include "platform/core/Component.h"

namespace eng {
class Engine;
}

namespace menus {

class AwayPause : public eng::Component {
    ENG_COMPONENT(AwayPause, eng::Component)
  public:
    /// Name of the object that carries it.
    static constexpr const char* kObjectName = "AwayPause";

    /// True between an app pause and the resume that follows it.
    bool away() const { return away_; }

    /// Pauses the current level as its pause button does, when one is in play.
    static void pauseLevelInPlay();

    void onAppPause(bool paused) override;
    void onUpdate() override;

  private:
    bool away_ = false;
};

/// Installs the pause once for the whole run and returns it; later calls return the same one.
AwayPause& installAwayPause(eng::Engine& engine);

} // namespace menus
