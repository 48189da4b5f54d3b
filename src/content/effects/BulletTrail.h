#pragma once
// A bullet's wake while bullet time films it: a thin line of fading puffs laid along the path
// it flew each frame, so the slow-motion camera shows where the shot came from.

#include "platform/core/Component.h"

namespace content {

class BulletTrail : public eng::Component {
    ENG_COMPONENT(BulletTrail, eng::Component)
  public:
    /// Puffs per unit of path: a filmed flight of 150 units takes 900 of the pool.
    float density = 6.0f;

    void onStart() override;
    void onUpdate() override;

  private:
    eng::Vec3 last_{0.0f};
};

} // namespace content
