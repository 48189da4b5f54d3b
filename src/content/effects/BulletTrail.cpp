#include "BulletTrail.h"

#include "ShotBursts.h"
#include "platform/core/Engine.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Layers.h"

namespace content {

void BulletTrail::onStart() {
    last_ = transform().position();
}

void BulletTrail::onUpdate() {
    const eng::Vec3 now = transform().position();
    const float scale = engine().time().timeScale;
    // Only in slow motion: at full speed the wake would be a line across the whole view.
    if (scale > 0.0f && scale < 1.0f && now != last_)
        eng::ParticleSystem::of(engine()).emitAlong(effects::trail(), last_, now, density,
                                                    eng::kVecUp, eng::kLayerEffects);
    last_ = now;
}

} // namespace content
