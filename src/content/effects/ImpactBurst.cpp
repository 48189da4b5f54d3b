#include "ImpactBurst.h"

#include "enemies/Movement_11.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"

#include <string_view>

namespace content {
namespace {

using effects::Surface;

// Scenery kinds by the names the level builders give their pieces.
struct Kind {
    std::string_view name;
    Surface surface;
};
constexpr Kind kKinds[] = {{"Crate", Surface::Wood},
                           {"Tree", Surface::Wood},
                           {"Tower", Surface::Wood},
                           {"Barrel", Surface::Metal},
                           {"Helicopter", Surface::Metal}};

// How far the effect looks back into the surface it sits on.
constexpr float kProbe = 0.25f;

} // namespace

Surface ImpactBurst::surfaceOf(const eng::GameObject& struck) {
    for (const eng::GameObject* o = &struck; o; o = o->parent()) {
        if (o->compareTag(Movement_11::kTag)) return Surface::Metal; // trucks
        for (const Kind& k : kKinds)
            if (o->name() == k.name) return k.surface;
    }
    return Surface::Dust;
}

Surface ImpactBurst::findSurface() const {
    const eng::PhysicsWorld* world = eng::PhysicsWorld::find(engine());
    if (!world) return Surface::Dust;
    const eng::Vec3 normal = transform().forward();
    constexpr std::uint32_t kMask =
        eng::kMaskAll & ~(eng::layerBit(eng::kLayerEffects) | eng::layerBit(eng::kLayerPlayer));
    const auto hit =
        world->raycast(transform().position() + normal * (kProbe * 0.5f), -normal, kProbe, kMask);
    return hit ? surfaceOf(hit->gameObject()) : Surface::Dust;
}

void ImpactBurst::onStart() {
    eng::ParticleSystem& fx = eng::ParticleSystem::of(engine());
    const eng::Vec3 at = transform().position(), normal = transform().forward();
    if (mist) {
        fx.emit(effects::bodyMist(), at, eng::kVecUp, eng::kLayerEffects);
        return;
    }
    for (const eng::ParticleBurst& b : effects::impact(surface ? *surface : findSurface()))
        fx.emit(b, at, normal, eng::kLayerEffects);
}

} // namespace content
