#include "ShotTemplates.h"

#include "content/assets/Sounds.h"
#include "content/effects/BulletTrail.h"
#include "content/effects/ImpactBurst.h"
#include "enemies/AS_Bullet.h"
#include "enemies/DebugLine.h"
#include "levelplay/Palette.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/MeshRenderer.h"

#include <map>

namespace content::templates {
namespace {

constexpr const char* kBulletTag = "Bullet";
constexpr eng::Vec4 kBrass = eng::colorFromHex(0xc9a14a);
constexpr eng::Vec4 kTracer = eng::colorFromHex(0xffe2a0);

// An effect object whose particles burst on its first step; the engine's pool draws them.
ImpactBurst& addImpact(eng::GameObject& root) {
    root.setLayer(eng::kLayerEffects);
    return root.addComponent<ImpactBurst>();
}

} // namespace

const eng::Template& bullet(int damage) {
    static std::map<int, eng::Template> made;
    eng::Template& t = made[damage];
    if (!t)
        t = eng::Template("Bullet", [damage](eng::GameObject& root) {
            // A tag of its own: the bullet passes over colliders of its own tag, and an enemy's
            // head collider carries none.
            root.setTag(kBulletTag);
            root.setLayer(eng::kLayerEffects);
            auto& streak = root.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Box, kTracer);
            streak.lit = false;
            streak.setEnabled(false); // the bullet switches it on when it is made
            root.transform().setLocalScale({0.025f, 0.025f, 0.6f});
            root.addComponent<eng::Rigidbody>().setUseGravity(false);
            auto& shot = root.addComponent<AS_Bullet>();
            shot.Damage = damage;
            shot.ParticleHit = dustImpact();
            root.addComponent<BulletTrail>();
        });
    return t;
}

const eng::Template& shellCase() {
    static const eng::Template t("Shell", [](eng::GameObject& root) {
        root.setLayer(eng::kLayerEffects);
        eng::GameObject& look = root.createChild("Brass");
        look.setLayer(eng::kLayerEffects);
        look.transform().setLocalScale({0.012f, 0.05f, 0.012f});
        // The turn lays the cylinder's long Y axis along Z, to match the 0.05 side of the
        // collider. It is done on a child so that the root's body and collider keep their own
        // axes.
        look.transform().setLocalRotation(eng::math::euler(90.0f, 0.0f, 0.0f));
        look.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Cylinder, kBrass);
        root.addComponent<eng::BoxCollider>().setSize({0.015f, 0.015f, 0.05f});
        auto& body = root.addComponent<eng::Rigidbody>();
        body.setMass(0.01f);
        body.setAngularDrag(0.5f);
    });
    return t;
}

const eng::Template& dustImpact() {
    static const eng::Template t("DustImpact", [](eng::GameObject& root) {
        addImpact(root); // the surface is read where it lands
        const auto& hits = Sounds::get().impactHits;
        eng::GameObject& sound = root.createChild(kSoundHitName);
        auto& source = sound.addComponent<eng::AudioSource>();
        source.setClip(hits[static_cast<std::size_t>(root.id().index % hits.size())]);
        source.setSpatial(true);
        source.setMinDistance(8.0f);
    });
    return t;
}

const eng::Template& bodyImpact() {
    static const eng::Template t("BodyImpact", [](eng::GameObject& root) {
        addImpact(root).surface = effects::Surface::Body;
    });
    return t;
}

const eng::Template& bodyMist() {
    static const eng::Template t("BodyMist",
                                 [](eng::GameObject& root) { addImpact(root).mist = true; });
    return t;
}

const eng::Template& debugLine() {
    static const eng::Template t("DebugLine", [](eng::GameObject& root) {
        root.setLayer(eng::kLayerEffects);
        auto& look =
            root.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Box, Palette::kAmber);
        look.lit = false;
        root.addComponent<DebugLine>();
    });
    return t;
}

} // namespace content::templates
