#pragma once
// The stored effects volume applied to the mixer's effects bus, on every screen: what the
// settings' slider sets is what every shot, click and voice plays at; the music keeps its own
// switch. Every host installs it once for the whole run.

#include "platform/core/Component.h"

namespace eng {
class Engine;
}

namespace menus {

class EffectsVolume : public eng::Component {
    ENG_COMPONENT(EffectsVolume, eng::Component)
  public:
    /// Name of the object that carries it.
    static constexpr const char* kObjectName = "EffectsVolume";

    /// The stored volume, 0 to 1 (1 while none is stored; values outside are clamped).
    static float stored(eng::Engine& engine);

    void onUpdate() override;

  private:
    float applied_ = -1.0f;
};

/// Installs it once for the whole run and returns it; later calls return the same one.
EffectsVolume& installEffectsVolume(eng::Engine& engine);

} // namespace menus
