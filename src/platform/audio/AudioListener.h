#pragma once
// Where the scene is heard from, and the two global listener settings: the volume (0 silences
// every source without changing its state) and the pause (every sound holds where it is).

#include "platform/core/Component.h"

namespace eng {

class AudioListener : public Component {
    ENG_COMPONENT(AudioListener, Component)
  public:
    /// Sets the global listener volume, 0 to 1.
    static void setVolume(Engine& engine, float volume);
    /// The global listener volume; 1 before any audio is set up.
    static float volume(const Engine& engine);
    /// Pauses (true) or resumes (false) every sound at once.
    static void setPaused(Engine& engine, bool paused);
    /// True while the global listener pause holds.
    static bool paused(const Engine& engine);

    void onEnable() override;
    void onDisable() override;
};

} // namespace eng
