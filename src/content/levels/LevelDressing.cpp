#include "LevelDressing.h"

#include "levelplay/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/scene/MeshRenderer.h"

#include <cmath>
#include <string>

namespace content::levels {
namespace {

// Flat dressing lies just above the ground and below the roads.
constexpr float kFlatLift = 0.015f;
constexpr eng::Vec4 kWater = eng::colorFromHex(0x4f7f8f);
constexpr eng::Vec4 kBank = eng::colorFromHex(0x7d6a4c);

eng::MeshRenderer& shape(LevelBuild& level, const char* kind, eng::PrimitiveShape s,
                         const eng::Vec3& at, const eng::Vec3& scale, float yawDeg,
                         const eng::Vec4& color) {
    eng::GameObject& o =
        level.root->createChild(kind + std::to_string(level.root->children().size()));
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles({0.0f, yawDeg, 0.0f});
    o.transform().setLocalScale(scale);
    return o.addComponent<eng::MeshRenderer>(s, color);
}

float yawOf(const eng::Vec3& d) {
    return glm::degrees(std::atan2(d.x, d.z));
}

} // namespace

void addField(LevelBuild& level, const eng::Vec3& center, float yawDeg, const eng::Vec2& size,
              const eng::Vec4& color) {
    shape(level, "Field", eng::PrimitiveShape::Plane, center + eng::Vec3(0.0f, kFlatLift, 0.0f),
          {size.x, 1.0f, size.y}, yawDeg, color)
        .castsShadow = false;
}

void addRiver(LevelBuild& level, const eng::Vec3& from, const eng::Vec3& to, float width) {
    const eng::Vec3 d = to - from;
    const eng::Vec3 mid = (from + to) * 0.5f;
    const float length = glm::length(d);
    addField(level, mid - eng::Vec3(0.0f, kFlatLift * 0.5f, 0.0f), yawOf(d), {width * 1.5f, length},
             kBank);
    auto& water = shape(level, "River", eng::PrimitiveShape::Plane,
                        mid + eng::Vec3(0.0f, kFlatLift * 1.5f, 0.0f), {width, 1.0f, length},
                        yawOf(d), kWater);
    water.castsShadow = false;
}

void addMesa(LevelBuild& level, const eng::Vec3& at, float width, float height,
             const eng::Vec4& color) {
    // A wide foot, the tower and a cap a shade lighter: three boxes turned off one another.
    const float yaw = at.x * 13.0f + at.z * 7.0f;
    shape(level, "Mesa", eng::PrimitiveShape::Box, at + eng::Vec3(0.0f, height * 0.2f, 0.0f),
          {width * 1.4f, height * 0.4f, width * 1.2f}, yaw, color * eng::Vec4(0.9f, 0.9f, 0.9f, 1));
    shape(level, "Mesa", eng::PrimitiveShape::Box, at + eng::Vec3(0.0f, height * 0.6f, 0.0f),
          {width, height * 0.8f, width * 0.85f}, yaw + 9.0f, color);
    shape(level, "Mesa", eng::PrimitiveShape::Box, at + eng::Vec3(0.0f, height * 1.02f, 0.0f),
          {width * 1.06f, height * 0.06f, width * 0.9f}, yaw + 9.0f,
          color * eng::Vec4(1.12f, 1.1f, 1.05f, 1.0f));
}

void addScrub(LevelBuild& level, const eng::Vec3& at, float size, const eng::Vec4& color) {
    shape(level, "Scrub", eng::PrimitiveShape::Sphere, at + eng::Vec3(0.0f, size * 0.2f, 0.0f),
          {size, size * 0.55f, size * 0.85f}, at.x * 31.0f, color);
}

void addTank(LevelBuild& level, const eng::Vec3& at, float radius, float height,
             const eng::Vec4& color) {
    shape(level, "Tank", eng::PrimitiveShape::Cylinder, at + eng::Vec3(0.0f, height * 0.5f, 0.0f),
          {radius * 2.0f, height, radius * 2.0f}, 0.0f, color);
    shape(level, "Tank", eng::PrimitiveShape::Sphere, at + eng::Vec3(0.0f, height, 0.0f),
          {radius * 2.0f, radius * 0.6f, radius * 2.0f}, 0.0f,
          color * eng::Vec4(1.08f, 1.08f, 1.08f, 1.0f));
    shape(level, "Tank", eng::PrimitiveShape::Cylinder, at + eng::Vec3(0.0f, height * 0.35f, 0.0f),
          {radius * 2.04f, height * 0.06f, radius * 2.04f}, 0.0f, Palette::kRust);
}

void addPoles(LevelBuild& level, const eng::Vec3& from, const eng::Vec3& step, int count,
              float spacing, float height) {
    for (int i = 0; i < count; ++i) {
        const eng::Vec3 at = from + step * (spacing * static_cast<float>(i));
        shape(level, "Pole", eng::PrimitiveShape::Cylinder,
              at + eng::Vec3(0.0f, height * 0.5f, 0.0f), {0.25f, height, 0.25f}, 0.0f,
              Palette::kTimber);
        shape(level, "Pole", eng::PrimitiveShape::Box, at + eng::Vec3(0.0f, height * 0.92f, 0.0f),
              {1.6f, 0.12f, 0.12f}, yawOf(step) + 90.0f, Palette::kTimber);
    }
}

} // namespace content::levels
