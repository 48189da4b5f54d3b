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
    const float bumps = 0.55f + 0.45f * hash(i, j, look.seed);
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
    using Key = std::tuple<unsigned, float, float, float, float>;
    static std::map<Key, eng::MeshPtr> cache;
    const Key key{look.seed, look.hillHeight, look.near.x, look.far.y, look.hills.z};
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
    ground.addComponent<eng::MeshRenderer>(cachedGround(look));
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
