#include "ShotTemplates.h"

#include "content/assets/Sounds.h"
#include "enemies/AS_Bullet.h"
#include "enemies/DebugLine.h"
#include "levelplay/Palette.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/MeshRenderer.h"

#include <map>

namespace content::templates {
namespace {

constexpr float kBurstSeconds = 0.6f;
constexpr const char* kBulletTag = "Bullet";
constexpr eng::Vec4 kBrass = eng::colorFromHex(0xc9a14a);
constexpr eng::Vec4 kTracer = eng::colorFromHex(0xffe2a0);
constexpr eng::Vec4 kBlood = eng::colorFromHex(0x8e1f1a);
constexpr eng::Vec4 kBloodMist = eng::colorFromHex(0xa8402f, 0.55f);
constexpr eng::Vec4 kDust = eng::colorFromHex(0xcdb68a, 0.6f);

// Directions of the chips in the effect's own frame (forward is the surface normal).
constexpr eng::Vec3 kChipDirections[] = {{0.5f, 0.7f, 1.0f},  {-0.6f, 0.5f, 0.9f},
                                         {0.1f, 1.0f, 0.7f},  {-0.2f, -0.3f, 1.0f},
                                         {0.7f, -0.1f, 0.8f}, {-0.8f, 0.2f, 0.6f}};

// A burst: chips flying out along their directions and falling, a cloud drifting out; all of
// it gone at the end. The clip plays once by itself.
void addBurst(eng::GameObject& root, const eng::Vec4& chip, const eng::Vec4& cloud, float reach,
              float chipSize) {
    root.setLayer(eng::kLayerEffects);
    eng::Timeline t;
    t.length = kBurstSeconds;
    t.wrap = eng::WrapMode::Once;
    int n = 0;
    for (const eng::Vec3& d : kChipDirections) {
        const std::string name = "Chip" + std::to_string(n++);
        eng::GameObject& c = root.createChild(name);
        c.setLayer(eng::kLayerEffects);
        c.transform().setLocalScale(eng::Vec3(chipSize));
        c.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Box, chip);
        const eng::Vec3 out = glm::normalize(d) * reach;
        const eng::Vec3 fall{0.0f, -reach * 0.6f, 0.0f};
        t.position(name, {{0.0f, eng::Vec3(0.0f)},
                          {kBurstSeconds * 0.5f, out * 0.8f},
                          {kBurstSeconds, out + fall}});
        t.active(name, {{0.0f, true}, {kBurstSeconds, false}});
    }
    eng::GameObject& puff = root.createChild("Cloud");
    puff.setLayer(eng::kLayerEffects);
    puff.transform().setLocalScale(eng::Vec3(reach * 0.6f));
    auto& look = puff.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Sphere, cloud);
    look.lit = false;
    t.position("Cloud",
               {{0.0f, eng::Vec3(0.0f)}, {kBurstSeconds, eng::Vec3(0.0f, 0.1f, reach * 0.5f)}});
    t.active("Cloud", {{0.0f, true}, {kBurstSeconds * 0.7f, false}});
    auto& clips = root.addComponent<eng::ClipPlayer>();
    clips.addClip("Burst", std::move(t));
    clips.setDefaultClip("Burst");
    clips.setAnimateOffscreen(true);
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
        });
    return t;
}

const eng::Template& shellCase() {
    static const eng::Template t("Shell", [](eng::GameObject& root) {
        root.setLayer(eng::kLayerEffects);
        eng::GameObject& look = root.createChild("Brass");
        look.setLayer(eng::kLayerEffects);
        look.transform().setLocalScale({0.012f, 0.05f, 0.012f});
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
        addBurst(root, Palette::kSand, kDust, 0.9f, 0.09f);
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
        addBurst(root, kBlood, kBloodMist, 0.5f, 0.05f);
    });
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
