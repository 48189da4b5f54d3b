#include "MenuDiorama.h"

#include "content/assets/SceneryModels.h"
#include "content/levels/LevelEnemies.h"
#include "enemies/EnemyRules.h"
#include "enemies/Move_Heli.h"
#include "enemies/Movement_11.h"
#include "levelplay/Palette.h"
#include "menus/CameraDrift.h"
#include "menus/DioramaFlight.h"
#include "menus/DioramaTrooper.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Environment.h"
#include "platform/scene/MeshRenderer.h"

#include <functional>
#include <utility>
#include <vector>

namespace content {
namespace {

constexpr const char* kMainCameraTag = "MainCamera";
// Side of the ground square, units: wide enough that the fog hides its edge.
constexpr float kGroundSize = 1600.0f;
// What the camera looks at: the middle of the village, a little above the ground.
constexpr eng::Vec3 kFocus{0.0f, 4.0f, 0.0f};

// The road through the village, where the truck drives its circuit; it runs on both ways into
// the haze, inside the ground square, so no end of it is seen.
constexpr eng::Vec3 kRoadSize{7.0f, 1.0f, 1500.0f};
constexpr float kRoadYaw = 12.0f;
constexpr float kRoadLift = 0.03f; // just above the ground, so the two never fight

// Where on the ground (x, z) and how large (across x, z): units.
constexpr std::pair<eng::Vec2, eng::Vec2> kGrassPatches[] = {
    {{-38.0f, 24.0f}, {40.0f, 26.0f}}, {{34.0f, 30.0f}, {30.0f, 44.0f}},
    {{40.0f, -30.0f}, {36.0f, 22.0f}}, {{-30.0f, -36.0f}, {44.0f, 30.0f}},
    {{-70.0f, -4.0f}, {30.0f, 50.0f}}, {{10.0f, 70.0f}, {60.0f, 30.0f}},
};

void addGround(eng::GameObject& root) {
    eng::GameObject& ground = root.createChild("Ground");
    ground.transform().setLocalScale({kGroundSize, 1.0f, kGroundSize});
    ground.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Plane, Palette::kSand);

    eng::GameObject& road = root.createChild("Road");
    road.transform().setLocalPosition({0.0f, kRoadLift, 0.0f});
    road.transform().setLocalEulerAngles({0.0f, kRoadYaw, 0.0f});
    road.transform().setLocalScale(kRoadSize);
    road.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Plane, Palette::kRock);

    // Patches of dry grass break up the sand.
    for (const auto& [at, size] : kGrassPatches) {
        eng::GameObject& patch = root.createChild("Grass");
        patch.transform().setLocalPosition({at.x, kRoadLift * 0.5f, at.y});
        patch.transform().setLocalScale({size.x, 0.01f, size.y});
        patch.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Cylinder, Palette::kDryGrass);
    }
}

// One piece of scenery: where it stands, how it is turned about up, and what builds it.
struct Piece {
    const char* name;
    eng::Vec3 at;
    float yawDeg;
    std::function<void(eng::GameObject&)> build;
};

// A small walled village by the road, cover and trees around it, ridges on every horizon so
// the drifting camera never looks at bare ground. The road's lanes stay clear for the truck.
const std::vector<Piece>& village() {
    using namespace models;
    static const std::vector<Piece> pieces = {
        {"HouseWest",
         {-15.0f, 0.0f, 6.0f},
         14.0f,
         [](auto& o) {
             building(o, {10.0f, 5.0f, 8.0f});
         }},
        {"HouseNorth",
         {12.0f, 0.0f, 16.0f},
         -8.0f,
         [](auto& o) {
             building(o, {8.0f, 4.0f, 8.0f}, true);
         }},
        {"HouseEast",
         {19.0f, 0.0f, -5.0f},
         78.0f,
         [](auto& o) {
             building(o, {12.0f, 4.5f, 7.0f});
         }},
        {"HouseFar",
         {-6.0f, 0.0f, 34.0f},
         5.0f,
         [](auto& o) {
             building(o, {9.0f, 6.0f, 9.0f}, true);
         }},
        {"Tower", {-9.0f, 0.0f, -13.0f}, 0.0f, [](auto& o) { tower(o, 7.0f); }},
        {"WallSouth", {9.0f, 0.0f, -22.0f}, 0.0f, [](auto& o) { wall(o, 18.0f); }},
        {"WallWest", {-26.0f, 0.0f, -6.0f}, 90.0f, [](auto& o) { wall(o, 14.0f); }},
        {"Sandbags", {3.5f, 0.0f, -9.0f}, -78.0f, [](auto& o) { sandbags(o, 5.0f); }},
        {"SandbagsGate", {12.0f, 0.0f, -19.0f}, -15.0f, [](auto& o) { sandbags(o, 4.0f); }},
        {"Crate1", {10.0f, 0.0f, 3.0f}, 8.0f, [](auto& o) { crate(o, 1.2f); }},
        {"Crate2", {11.4f, 0.0f, 3.6f}, -20.0f, [](auto& o) { crate(o, 1.0f); }},
        {"Crate3", {10.6f, 1.2f, 3.2f}, 30.0f, [](auto& o) { crate(o, 0.9f); }},
        {"Barrel1", {13.5f, 0.0f, 5.0f}, 0.0f, [](auto& o) { barrel(o, 0); }},
        {"Barrel2", {14.3f, 0.0f, 5.8f}, 0.0f, [](auto& o) { barrel(o, 1); }},
        {"Pine1", {-30.0f, 0.0f, 18.0f}, 0.0f, [](auto& o) { tree(o, 9.0f, 0); }},
        {"Pine2", {-24.0f, 0.0f, 27.0f}, 40.0f, [](auto& o) { tree(o, 7.0f, 0); }},
        {"Broadleaf1", {27.0f, 0.0f, 21.0f}, 0.0f, [](auto& o) { tree(o, 6.5f, 1); }},
        {"Broadleaf2", {-34.0f, 0.0f, -18.0f}, 0.0f, [](auto& o) { tree(o, 6.0f, 1); }},
        {"DryTree", {31.0f, 0.0f, -21.0f}, 70.0f, [](auto& o) { tree(o, 5.5f, 2); }},
        {"Pine3", {38.0f, 0.0f, 8.0f}, 0.0f, [](auto& o) { tree(o, 8.0f, 0); }},
        {"Rock1", {-12.0f, 0.0f, -30.0f}, 0.0f, [](auto& o) { rock(o, 2.5f, 0); }},
        {"Rock2", {22.0f, 0.0f, -34.0f}, 50.0f, [](auto& o) { rock(o, 1.8f, 1); }},
        {"Rock3", {-40.0f, 0.0f, 4.0f}, 20.0f, [](auto& o) { rock(o, 3.0f, 2); }},
        {"RidgeNorth",
         {0.0f, 0.0f, 210.0f},
         0.0f,
         [](auto& o) { ridge(o, 420.0f, 38.0f, 70.0f, 3); }},
        {"RidgeSouth",
         {-20.0f, 0.0f, -230.0f},
         180.0f,
         [](auto& o) { ridge(o, 420.0f, 30.0f, 70.0f, 5); }},
        {"RidgeEast",
         {220.0f, 0.0f, 0.0f},
         90.0f,
         [](auto& o) { ridge(o, 420.0f, 26.0f, 70.0f, 7); }},
        {"RidgeWest",
         {-220.0f, 0.0f, 10.0f},
         -90.0f,
         [](auto& o) { ridge(o, 420.0f, 34.0f, 70.0f, 9); }},
    };
    return pieces;
}

void addScenery(eng::GameObject& root) {
    eng::GameObject& scenery = root.createChild("Scenery");
    for (const Piece& p : village()) {
        eng::GameObject& o = scenery.createChild(p.name);
        o.transform().setLocalPosition(p.at);
        o.transform().setLocalEulerAngles({0.0f, p.yawDeg, 0.0f});
        p.build(o);
    }
}

void addCamera(eng::GameObject& root, const DioramaView& view) {
    eng::GameObject& o = root.createChild("Main Camera");
    o.setTag(kMainCameraTag);
    auto& camera = o.addComponent<eng::Camera>();
    camera.fieldOfView = 50.0f;
    o.addComponent<eng::AudioListener>();
    auto& drift = o.addComponent<menus::CameraDrift>();
    drift.target = kFocus;
    drift.bearing = view.bearing;
    drift.sweep = view.sweep;
    drift.radius = view.radius;
    drift.height = view.height;
    drift.pan = view.pan;
    drift.pose(0.0);
}

// --- Traffic ----------------------------------------------------------------------------------

// A point `along` units up the road from the village centre and `across` to its right.
eng::Vec3 onRoad(float along, float across) {
    const eng::Quat turn = eng::math::euler(0.0f, kRoadYaw, 0.0f);
    return turn * eng::Vec3(across, 0.0f, along);
}

// Lanes either side of the road's middle; the circuit turns round off the road's ends.
constexpr float kLane = 1.8f;
constexpr float kRoadRun = 95.0f;
constexpr float kTurnOut = 7.0f;

void addRoadTruck(levels::LevelBuild& traffic) {
    levels::TruckPlan plan;
    plan.start = onRoad(-30.0f, kLane);
    plan.circuit = {onRoad(kRoadRun, kLane), onRoad(kRoadRun + kTurnOut, -kLane),
                    onRoad(-kRoadRun, -kLane), onRoad(-kRoadRun - kTurnOut, kLane)};
    plan.riders = 2;
    plan.speed = 6.0f;
    eng::GameObject& truck = levels::addTruck(traffic, "Truck", plan);
    // No intro here to start it.
    if (auto* unit = truck.getComponent<Movement_11>()) unit->setEnabled(true);
}

// The helicopter comes in from the east, hovers and drops over three fields round the village
// and goes back east, and round again.
constexpr eng::Vec3 kHeliBase{210.0f, 45.0f, -30.0f};

void addAirDrop(levels::LevelBuild& traffic) {
    levels::HelicopterPlan plan;
    plan.entry = kHeliBase;
    plan.route = {
        {{30.0f, 22.0f, -12.0f}, {-2.0f, 24.0f, -32.0f}, {-36.0f, 22.0f, 4.0f}, kHeliBase}};
    plan.landings = {{{36.0f, 0.0f, -4.0f},
                      {24.0f, 0.0f, -18.0f},
                      {-8.0f, 0.0f, -38.0f},
                      {3.0f, 0.0f, -34.0f},
                      {11.0f, 0.0f, -42.0f},
                      {-17.0f, 0.0f, -44.0f},
                      {-46.0f, 0.0f, -4.0f},
                      {-36.0f, 0.0f, -12.0f},
                      {-48.0f, 0.0f, 12.0f},
                      {-40.0f, 0.0f, 22.0f}}};
    plan.speed = 16.0f;
    eng::GameObject& heli = levels::addHelicopter(traffic, plan);
    heli.addComponent<menus::DioramaFlight>();
    // Troopers of the level's own template, each taken away again a while after landing.
    if (auto* drop = heli.getComponent<Move_Heli>()) {
        const eng::Template trooper = drop->Paratrooper;
        drop->Paratrooper = eng::Template(trooper.name(), [trooper](eng::GameObject& o) {
            trooper.build(o);
            o.addComponent<menus::DioramaTrooper>();
        });
    }
}

// What the troopers turn to once down: a far post on the northern slope, so that from the main
// menu they face the camera.
constexpr eng::Vec3 kLookout{25.0f, 4.0f, 170.0f};

void addLookout(eng::GameObject& root) {
    eng::GameObject& o = root.createChild("Lookout");
    o.setTag(rules::kPlayerTag);
    o.transform().setLocalPosition(kLookout);
}

} // namespace

eng::GameObject& buildDiorama(eng::Scene& scene, const DioramaView& view) {
    eng::GameObject& root = scene.createObject("Diorama");
    root.addComponent<eng::Environment>();
    addGround(root);
    addScenery(root);
    addCamera(root, view);
    return root;
}

void addDioramaTraffic(eng::GameObject& diorama) {
    levels::LevelBuild traffic;
    traffic.root = &diorama.createChild("Traffic");
    addRoadTruck(traffic);
    addAirDrop(traffic);
    addLookout(*traffic.root);
}

} // namespace content
