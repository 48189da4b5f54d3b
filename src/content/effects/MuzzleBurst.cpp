#include "MuzzleBurst.h"

#include "ShotBursts.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Layers.h"
#include "weapon/RifleParts.h"

namespace content {

void MuzzleBurst::onStart() {
    if (const RifleParts* r = rifle.get()) lastShot_ = r->timefire;
}

void MuzzleBurst::onEnable() {
    if (!rifle) burst();
}

void MuzzleBurst::onUpdate() {
    const RifleParts* r = rifle.get();
    if (!r || r->timefire == lastShot_) return;
    lastShot_ = r->timefire;
    if (r->Active) burst();
}

void MuzzleBurst::burst() {
    eng::ParticleSystem& fx = eng::ParticleSystem::of(engine());
    const eng::Vec3 at = transform().position(), along = transform().forward();
    ++bursts;
    if (rifle) {
        fx.emit(effects::playerFlash(), at, along, gameObject().layer());
        fx.emit(effects::playerSmoke(), at + along * 0.15f, along, eng::kLayerEffects);
        return;
    }
    for (const eng::ParticleBurst& b : effects::enemyMuzzle())
        fx.emit(b, at, along, eng::kLayerEffects);
}

} // namespace content
