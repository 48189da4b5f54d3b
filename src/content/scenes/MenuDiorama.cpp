#include "MenuDiorama.h"

#include "CameraDrift.h"
#include "content/assets/Palette.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Environment.h"
#include "platform/core/MeshRenderer.h"

namespace content {
namespace {

constexpr const char* kMainCameraTag = "MainCamera";
// Side of the ground square, units: wide enough that the fog hides its edge.
constexpr float kGroundSize = 1600.0f;
// What the camera looks at: the middle of the village, a little above the ground.
constexpr eng::Vec3 kFocus{0.0f, 4.0f, 0.0f};

void addGround(eng::GameObject& root) {
    eng::GameObject& ground = root.createChild("Ground");
    ground.transform().setLocalScale({kGroundSize, 1.0f, kGroundSize});
    ground.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Plane, Palette::kSand);
}

void addCamera(eng::GameObject& root, const DioramaView& view) {
    eng::GameObject& o = root.createChild("Main Camera");
    o.setTag(kMainCameraTag);
    auto& camera = o.addComponent<eng::Camera>();
    camera.fieldOfView = 50.0f;
    o.addComponent<eng::AudioListener>();
    auto& drift = o.addComponent<CameraDrift>();
    drift.target = kFocus;
    drift.bearing = view.bearing;
    drift.sweep = view.sweep;
    drift.radius = view.radius;
    drift.height = view.height;
    drift.pose(0.0);
}

} // namespace

eng::GameObject& buildDiorama(eng::Scene& scene, const DioramaView& view) {
    eng::GameObject& root = scene.createObject("Diorama");
    root.addComponent<eng::Environment>();
    addGround(root);
    addCamera(root, view);
    return root;
}

void addDioramaTraffic(eng::GameObject& /*diorama*/) {
    // The helicopter with its paratroopers and the truck on its circuit come with the enemy
    // templates; the menus place them here.
}

} // namespace content
