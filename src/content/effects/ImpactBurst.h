#pragma once
// The particles of one impact, on the effect object a bullet or a hit receiver spawns at the
// hit point and turns along the surface's normal. On its first step it bursts what that surface
// throws off: dust from ground, walls and sandbags, splinters from wood, sparks from metal and
// vehicles, a puff from a soldier; or, as a receiver's lingering effect, a few hanging motes.

#include "ShotBursts.h"
#include "platform/core/Component.h"

#include <optional>

namespace content {

class ImpactBurst : public eng::Component {
    ENG_COMPONENT(ImpactBurst, eng::Component)
  public:
    /// The struck surface; unset, it is read from what lies under the effect.
    std::optional<effects::Surface> surface;
    /// Motes that hang where a soldier was struck, instead of the burst.
    bool mist = false;

    /// The surface of a struck object, by its kind (its name or that of an object above it).
    static effects::Surface surfaceOf(const eng::GameObject& struck);

    void onStart() override;

  private:
    effects::Surface findSurface() const;
};

} // namespace content
