#include "LevelBuild.h"

#include "content/assets/Sounds.h"
#include "levelplay/Palette.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/GroundCollider.h"
#include "platform/scene/Environment.h"
#include "platform/scene/MeshBuilder.h"
#include "platform/scene/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace content::levels {
namespace {

constexpr const char* kSceneTag = "scene";
// The ground mesh: cells of kCell units, kCells across, centred on the origin.
constexpr int kCells = 40;
constexpr float kCell = 45.0f;
// Flat within kFlatRadius of the origin, full hill height from kHillRadius on.
constexpr float kFlatRadius = 280.0f;
constexpr float kHillRadius = 720.0f;
constexpr float kWindVolume = 0.35f;

float hash(int x, int z, unsigned seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(z) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float smooth(float t) {
    t = eng::math::clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

float heightAt(int i, int j, const GroundLook& look) {
    const float x = (static_cast<float>(i) - kCells * 0.5f) * kCell;
    const float z = (static_cast<float>(j) - kCells * 0.5f) * kCell;
    const float r = std::sqrt(x * x + z * z);
    const float rise = smooth((r - kFlatRadius) / (kHillRadius - kFlatRadius));
    const float noise = hash(i, j, look.seed);
    float bumps = 0.55f + 0.45f * noise;
    switch (look.shape) {
    case HillShape::Rolling:
        break;
    case HillShape::Dunes:
        bumps = 0.5f + 0.4f * (0.5f + 0.5f * std::sin(x * 0.011f + std::cos(z * 0.007f) * 2.0f)) +
                0.1f * noise;
        break;
    case HillShape::Peaks:
        bumps = 0.25f + 1.1f * noise * noise;
        break;
    case HillShape::Mesas: // flat tops in three steps
        bumps = std::round((0.35f + 0.65f * noise) * 3.0f) / 3.0f;
        break;
    }
    return rise * look.hillHeight * bumps;
}

eng::Vec4 mix(const eng::Vec4& a, const eng::Vec4& b, float t) {
    return a + (b - a) * eng::math::clamp01(t);
}

// The ground's colour at grid corner (i, j): near to far with distance, hills on the slopes,
// a soft mottle. Faces blend their corners' colours, so no cell shows an edge of its own.
eng::Vec4 cornerColor(int i, int j, const GroundLook& look) {
    const float x = (static_cast<float>(i) - kCells * 0.5f) * kCell;
    const float z = (static_cast<float>(j) - kCells * 0.5f) * kCell;
    const float mottle = (hash(i + 7, j + 3, look.seed) - 0.5f) * 0.3f;
    eng::Vec4 flat = mix(groundTint(look, x, z), look.far, mottle);
    if (mottle < 0.0f) flat = mix(groundTint(look, x, z), look.near, -mottle);
    float steep = 0.0f;
    if (look.hillHeight > 0.0f) {
        const float h = heightAt(i, j, look);
        float most = 0.0f;
        for (auto [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            most = std::max(most, std::fabs(heightAt(i + di, j + dj, look) - h));
        steep = most / (look.hillHeight * 0.5f) + (h > 1.0f ? 0.2f : 0.0f);
    }
    return mix(flat, look.hills, steep);
}

eng::MeshPtr groundMesh(const GroundLook& look) {
    eng::MeshBuilder b;
    auto corner = [&](int i, int j) {
        return eng::Vec3((static_cast<float>(i) - kCells * 0.5f) * kCell, heightAt(i, j, look),
                         (static_cast<float>(j) - kCells * 0.5f) * kCell);
    };
    std::vector<eng::Vec4> colors;
    const int n = kCells + 1;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            colors.push_back(cornerColor(i, j, look));
    auto color = [&](int i, int j) { return colors[static_cast<std::size_t>(i * n + j)]; };
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            const eng::Vec3 a = corner(i, j), c = corner(i + 1, j + 1);
            const eng::Vec3 bb = corner(i + 1, j), d = corner(i, j + 1);
            const eng::Vec4 ca = color(i, j), cc = color(i + 1, j + 1);
            const eng::Vec4 cb = color(i + 1, j), cd = color(i, j + 1);
            // Two triangles facing up, split alternately so the hills do not ripple one way.
            if ((i + j) % 2 == 0) {
                b.addTriangle(a, d, c, ca, cd, cc);
                b.addTriangle(a, c, bb, ca, cc, cb);
            } else {
                b.addTriangle(a, d, bb, ca, cd, cb);
                b.addTriangle(bb, d, c, cb, cd, cc);
            }
        }
    return b.build("Ground");
}

// One mesh per look for the life of the process: every load of the level scene builds its level
// again, and the grounds never change.
const eng::MeshPtr& cachedGround(const GroundLook& look) {
    using Key = std::tuple<unsigned, float, float, float, float, int>;
    static std::map<Key, eng::MeshPtr> cache;
    const Key key{look.seed,  look.hillHeight, look.near.x,
                  look.far.y, look.hills.z,    static_cast<int>(look.shape)};
    eng::MeshPtr& mesh = cache[key];
    if (!mesh) mesh = groundMesh(look);
    return mesh;
}

} // namespace

eng::Vec4 groundTint(const GroundLook& look, float x, float z) {
    const float r = std::sqrt(x * x + z * z);
    return mix(look.near, look.far, smooth(r / kFlatRadius) * 0.6f + 0.15f);
}

eng::EnvironmentSettings goldenHour() {
    return {};
}

eng::EnvironmentSettings dusk() {
    eng::EnvironmentSettings air;
    air.sunDirection = {-0.5f, -0.16f, -0.85f};
    air.sunColor = eng::colorFromHex(0xff9a5c);
    air.sunIntensity = 1.2f;
    air.ambientSkyColor = eng::colorFromHex(0x6c719a);
    air.ambientGroundColor = eng::colorFromHex(0x4a3a3a);
    air.skyTopColor = eng::colorFromHex(0x2c3660);
    air.skyHorizonColor = Palette::kDuskHorizon;
    air.skyGradientPower = 3.0f;
    air.sunGlow = 0.6f;
    air.fogColor = Palette::kDuskHorizon;
    air.fogStart = 60.0f;
    air.fogEnd = 520.0f;
    air.sunDiscSize = 1.5f;
    air.cloudCover = 0.35f;
    air.cloudColor = eng::colorFromHex(0xe89070);
    // Failing light: the cool edge light carries the enemies' outlines.
    air.rimColor = eng::colorFromHex(0x9ec4ff);
    air.rimStrength = 2.4f;
    return air;
}

eng::EnvironmentSettings morning() {
    eng::EnvironmentSettings air;
    air.sunDirection = {-0.55f, -0.55f, 0.62f};
    air.sunColor = eng::colorFromHex(0xfff0d8);
    air.sunIntensity = 1.35f;
    air.ambientSkyColor = eng::colorFromHex(0x98abc8);
    air.ambientGroundColor = eng::colorFromHex(0x5f6a4a);
    air.skyTopColor = eng::colorFromHex(0x5f9ad8);
    air.skyHorizonColor = eng::colorFromHex(0xd9e4e6);
    air.skyGradientPower = 3.0f;
    air.sunGlow = 0.25f;
    air.cloudCover = 0.45f;
    air.cloudColor = eng::colorFromHex(0xffffff);
    air.fogColor = eng::colorFromHex(0xd9e4e6);
    air.fogStart = 90.0f;
    air.fogEnd = 760.0f;
    return air;
}

eng::EnvironmentSettings noon() {
    eng::EnvironmentSettings air;
    air.sunDirection = {0.3f, -0.9f, 0.32f};
    air.sunColor = eng::colorFromHex(0xfff6e6);
    air.sunIntensity = 1.45f;
    air.ambientSkyColor = eng::colorFromHex(0x9fb0c4);
    air.ambientGroundColor = eng::colorFromHex(0x7a5e48);
    air.skyTopColor = eng::colorFromHex(0x7fb0dc);
    air.skyHorizonColor = eng::colorFromHex(0xf0dcc0);
    air.skyGradientPower = 5.0f;
    air.sunGlow = 0.2f;
    air.cloudCover = 0.12f;
    air.fogColor = eng::colorFromHex(0xe6d2ba);
    air.fogStart = 80.0f;
    air.fogEnd = 700.0f;
    air.contactShade = 0.5f;
    return air;
}

eng::EnvironmentSettings overcast() {
    eng::EnvironmentSettings air;
    air.sunDirection = {0.4f, -0.7f, 0.5f};
    air.sunColor = eng::colorFromHex(0xe8ecf0);
    air.sunIntensity = 0.75f;
    air.ambientSkyColor = eng::colorFromHex(0xa9b4c0);
    air.ambientGroundColor = eng::colorFromHex(0x5d6258);
    air.skyTopColor = eng::colorFromHex(0x8a97a6);
    air.skyHorizonColor = eng::colorFromHex(0xc6ccce);
    air.skyGradientPower = 2.0f;
    air.sunGlow = 0.05f;
    air.sunDiscSize = 0.0f;
    air.cloudCover = 0.85f;
    air.cloudColor = eng::colorFromHex(0xd4d9de);
    air.shadowStrength = 0.45f;
    air.fogColor = eng::colorFromHex(0xbfc6c9);
    air.fogStart = 50.0f;
    air.fogEnd = 520.0f;
    air.contactShade = 0.55f;
    air.rimStrength = 1.3f;
    return air;
}

eng::EnvironmentSettings dustyAfternoon() {
    eng::EnvironmentSettings air;
    air.sunDirection = {0.75f, -0.3f, 0.45f};
    air.sunColor = eng::colorFromHex(0xffc98a);
    air.sunIntensity = 1.3f;
    air.ambientSkyColor = eng::colorFromHex(0x9a9aa6);
    air.ambientGroundColor = eng::colorFromHex(0x6e5a44);
    air.skyTopColor = eng::colorFromHex(0x9fb2c0);
    air.skyHorizonColor = eng::colorFromHex(0xd8b98c);
    air.skyGradientPower = 2.5f;
    air.sunGlow = 0.5f;
    air.cloudCover = 0.2f;
    air.cloudColor = eng::colorFromHex(0xf2dcc0);
    air.fogColor = eng::colorFromHex(0xcfae80);
    air.fogStart = 40.0f;
    air.fogEnd = 460.0f;
    return air;
}

eng::EnvironmentSettings stormySunset() {
    eng::EnvironmentSettings air;
    air.sunDirection = {0.85f, -0.12f, 0.2f};
    air.sunColor = eng::colorFromHex(0xff8a4a);
    air.sunIntensity = 1.35f;
    air.ambientSkyColor = eng::colorFromHex(0x70789a);
    air.ambientGroundColor = eng::colorFromHex(0x4e4038);
    air.skyTopColor = eng::colorFromHex(0x3a4666);
    air.skyHorizonColor = eng::colorFromHex(0xe08a5a);
    air.skyGradientPower = 2.5f;
    air.sunGlow = 0.7f;
    air.sunDiscSize = 1.6f;
    air.cloudCover = 0.6f;
    air.cloudColor = eng::colorFromHex(0xf0a070);
    air.fogColor = eng::colorFromHex(0xc0806a);
    air.fogStart = 60.0f;
    air.fogEnd = 560.0f;
    air.rimColor = eng::colorFromHex(0x9cc0ff);
    air.rimStrength = 1.8f;
    return air;
}

eng::GameObject& addLevelRoot(eng::Scene& scene, int number, const eng::EnvironmentSettings& air) {
    eng::GameObject& root = scene.createObject("Level" + std::to_string(number));
    root.addComponent<eng::Environment>(air);
    // The wind over the place, under everything else.
    auto& wind = root.addComponent<eng::AudioSource>();
    wind.setClip(Sounds::get().windLoop);
    wind.setLoop(true);
    wind.setVolume(kWindVolume);
    root.setActive(false);
    return root;
}

void addGround(eng::GameObject& root, const GroundLook& look) {
    eng::GameObject& ground = root.createChild("Ground");
    ground.setTag(kSceneTag);
    ground.addComponent<eng::MeshRenderer>(cachedGround(look)).castsShadow = false;
    ground.addComponent<eng::GroundCollider>();
}

eng::GameObject& addFiringPosition(eng::GameObject& root, const eng::Vec3& feet, float yawDeg,
                                   float pitchDeg) {
    eng::GameObject& marker = root.createChild("PlayerPosition");
    marker.transform().setLocalPosition(feet);
    marker.transform().setLocalRotation(eng::math::euler(pitchDeg, yawDeg, 0.0f));
    return marker;
}

eng::Vec2 aimAt(const eng::Vec3& feet, const eng::Vec3& target, float eyeHeight) {
    const eng::Vec3 d = target - (feet + eng::Vec3(0.0f, eyeHeight, 0.0f));
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return {glm::degrees(std::atan2(d.x, d.z)), -glm::degrees(std::atan2(d.y, flat))};
}

} // namespace content::levels
