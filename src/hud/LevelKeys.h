#pragma once
// The level's keys beyond the rifle's: the back key (Escape, a controller's back button)
// pauses play and resumes it from the pause panel, and the mouse is captured for looking only
// while play runs on a screen without touch.

#include "platform/core/Component.h"

namespace hud {

class LevelKeys : public eng::Component {
    ENG_COMPONENT(LevelKeys, eng::Component)
  public:
    /// Pause panel code of the resume button, play panel code of the pause button.
    static constexpr int kResume = 2;
    static constexpr int kPause = 1;

    void onUpdate() override;
    void onDisable() override;
};

} // namespace hud
