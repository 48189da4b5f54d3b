#include "LevelScenery.h"

#include "content/assets/SceneryModels.h"
#include "levelplay/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/scene/MeshBuilder.h"
#include "platform/scene/MeshRenderer.h"

#include <cmath>
#include <functional>

namespace content::levels {
namespace {

constexpr const char* kSceneTag = "scene";
// A tower's platform floor: what the guard or the player on it stands on.
constexpr eng::Vec3 kPlatformFloor{2.2f, 0.2f, 2.2f};
constexpr eng::Vec4 kRoadColor = eng::colorFromHex(0x9a8a6e);
constexpr float kRoadLift = 0.03f;

eng::GameObject& piece(LevelBuild& level, const char* kind, const eng::Vec3& at, float yawDeg,
                       const std::function<Bounds(eng::GameObject&)>& make, bool solid = true) {
    eng::GameObject& o =
        level.root->createChild(kind + std::to_string(level.root->children().size()));
    o.setTag(kSceneTag);
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles({0.0f, yawDeg, 0.0f});
    const Bounds box = make(o);
    if (solid) {
        auto& collider = o.addComponent<eng::BoxCollider>();
        collider.setSize(box.size);
        collider.setCenter(box.center);
    }
    return o;
}

eng::GameObject& tinted(eng::GameObject& o, const eng::Vec4& tint) {
    if (auto* r = o.getComponent<eng::MeshRenderer>()) r->color = r->color * tint;
    return o;
}

} // namespace

eng::GameObject& addHouse(LevelBuild& level, const eng::Vec3& at, float yawDeg,
                          const eng::Vec3& size, bool flatRoof) {
    return piece(level, "House", at, yawDeg,
                 [&](eng::GameObject& o) { return models::building(o, size, flatRoof); });
}

eng::GameObject& addWall(LevelBuild& level, const eng::Vec3& at, float yawDeg, float length,
                         float height) {
    return piece(level, "Wall", at, yawDeg,
                 [&](eng::GameObject& o) { return models::wall(o, length, height); });
}

eng::GameObject& addSandbags(LevelBuild& level, const eng::Vec3& at, float yawDeg, float length) {
    return piece(level, "Sandbags", at, yawDeg,
                 [&](eng::GameObject& o) { return models::sandbags(o, length); });
}

eng::GameObject& addCrate(LevelBuild& level, const eng::Vec3& at, float yawDeg, float size,
                          bool high) {
    eng::GameObject& o = piece(level, "Crate", at, yawDeg,
                               [&](eng::GameObject& c) { return models::crate(c, size); });
    if (high) {
        const float top = size * 0.7f;
        piece(level, "Crate", at + eng::Vec3(0.0f, size, 0.0f), yawDeg + 25.0f,
              [&](eng::GameObject& c) { return models::crate(c, top); });
    }
    return o;
}

eng::GameObject& addBarrel(LevelBuild& level, const eng::Vec3& at, int variant) {
    return piece(level, "Barrel", at, 0.0f,
                 [&](eng::GameObject& o) { return models::barrel(o, variant); });
}

eng::GameObject& addTree(LevelBuild& level, const eng::Vec3& at, float height, int variant) {
    eng::GameObject& o =
        piece(level, "Tree", at, at.x * 37.0f + at.z * 11.0f,
              [&](eng::GameObject& t) { return models::tree(t, height, variant); });
    tinted(o, level.tint.foliage);
    // Bullets pass the foliage; walkers still go round the trunk.
    o.setLayer(eng::kLayerWalkThrough);
    return o;
}

eng::GameObject& addRock(LevelBuild& level, const eng::Vec3& at, float yawDeg, float size,
                         int variant) {
    return tinted(piece(level, "Rock", at, yawDeg,
                        [&](eng::GameObject& o) { return models::rock(o, size, variant); }),
                  level.tint.rock);
}

eng::GameObject& addRidge(LevelBuild& level, const eng::Vec3& at, float yawDeg, float length,
                          float height, float depth, unsigned seed) {
    return tinted(
        piece(level, "Ridge", at, yawDeg,
              [&](eng::GameObject& o) { return models::ridge(o, length, height, depth, seed); }),
        level.tint.ridge);
}

eng::Vec3 addTower(LevelBuild& level, const eng::Vec3& at, float yawDeg, float height) {
    eng::GameObject& o = piece(
        level, "Tower", at, yawDeg, [&](eng::GameObject& t) { return models::tower(t, height); },
        false);
    eng::GameObject* platform = o.child("Platform");
    const eng::Vec3 floor =
        platform ? platform->transform().localPosition() : eng::Vec3(0.0f, height, 0.0f);
    auto& collider = o.addComponent<eng::BoxCollider>();
    collider.setSize(kPlatformFloor);
    collider.setCenter(floor - eng::Vec3(0.0f, kPlatformFloor.y * 0.5f, 0.0f));
    return at + floor;
}

void addRoad(LevelBuild& level, const eng::Vec3& from, const eng::Vec3& to, float width) {
    eng::GameObject& o =
        level.root->createChild("Road" + std::to_string(level.root->children().size()));
    const eng::Vec3 d = to - from;
    o.transform().setLocalPosition((from + to) * 0.5f + eng::Vec3(0.0f, kRoadLift, 0.0f));
    o.transform().setLocalEulerAngles({0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f});
    o.transform().setLocalScale({width, 1.0f, glm::length(d) + width});
    o.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Plane, kRoadColor).castsShadow = false;
}

void addRoadIntoDistance(LevelBuild& level, const eng::Vec3& from, const eng::Vec3& to,
                         const eng::Vec4& ground, float width) {
    constexpr int kStretches = 12;
    constexpr float kWornFrom = 0.55f; // share of the length where the wear begins
    const eng::Vec3 d = to - from;
    const eng::Vec3 side = glm::normalize(eng::Vec3(d.z, 0.0f, -d.x)) * (width * 0.5f);
    const eng::Vec3 lift(0.0f, kRoadLift, 0.0f);
    eng::MeshBuilder b;
    for (int k = 0; k < kStretches; ++k) {
        const float t0 = static_cast<float>(k) / kStretches;
        const float t1 = static_cast<float>(k + 1) / kStretches;
        auto colorAt = [&](float t) {
            const float worn = eng::math::clamp01((t - kWornFrom) / (1.0f - kWornFrom));
            return kRoadColor + (ground - kRoadColor) * worn;
        };
        const eng::Vec3 p0 = from + d * t0 + lift, p1 = from + d * t1 + lift;
        const eng::Vec3 a = p0 - side, bb = p0 + side, c = p1 + side, e = p1 - side;
        b.addTriangle(a, c, bb, colorAt(t0), colorAt(t1), colorAt(t0));
        b.addTriangle(a, e, c, colorAt(t0), colorAt(t1), colorAt(t1));
    }
    eng::GameObject& o =
        level.root->createChild("Road" + std::to_string(level.root->children().size()));
    o.addComponent<eng::MeshRenderer>(b.build("RoadIntoDistance")).castsShadow = false;
}

float topOf(const eng::GameObject& piece) {
    const auto* box = piece.getComponent<eng::BoxCollider>();
    const float y = piece.transform().position().y;
    return box ? y + box->center().y + box->size().y * 0.5f : y;
}

} // namespace content::levels
