// The models: the parts that animation, the enemies and the rifle reach by name are there,
// wheels and rotors turn in place, and colliders can be placed from what the builders report.

#include "AssetFixture.h"
#include "content/assets/RifleModels.h"
#include "content/assets/SceneryModels.h"
#include "content/assets/SoldierModel.h"
#include "content/assets/VehicleModels.h"
#include "platform/core/Log.h"
#include "platform/scene/MeshRenderer.h"

#include <functional>
#include <set>

namespace {

using eng::Vec3;

// Builds each model on a root made for it and checks the returned parts, the named children and
// the mesh bounds against the constants published with the builders. Parts that turn are rotated
// and must keep their positions, which shows that they do not hang under one another. Some
// measurements are in world space and others in a mesh's own space, and the world heights are
// meaningful only with the root standing at the origin.
class Models : public assettest::AssetFixture {};

// World position of an object's mesh bounds centre, and whether a world point lies in them.
bool insideMesh(const eng::GameObject& o, const Vec3& world) {
    const auto* r = o.getComponent<eng::MeshRenderer>();
    if (!r) return false;
    // The bounds are in the mesh's own space, so the point is brought there; this accounts for the
    // part's position and rotation.
    const Vec3 local = o.transform().inverseTransformPoint(world);
    const eng::Mesh& m = r->drawnMesh();
    return glm::all(glm::greaterThanEqual(local, m.boundsMin())) &&
           glm::all(glm::lessThanEqual(local, m.boundsMax()));
}

TEST_F(Models, SoldierHasEveryPartByPathAndHisCollidersFitHim) {
    eng::GameObject& root = make("Soldier");
    const content::SoldierParts parts = content::models::soldier(root);
    using P = content::SoldierPaths;
    for (const char* path : {P::kBody, P::kTorso, P::kHead, P::kLeftArm, P::kRightArm, P::kLeftLeg,
                             P::kRightLeg, P::kRifle, P::kMuzzleFlash}) {
        eng::GameObject* part = root.findPath(path);
        ASSERT_NE(part, nullptr) << path;
        // The body is exempt, so it may be a plain pivot without a mesh of its own.
        if (part != parts.body) {
            EXPECT_NE(part->getComponent<eng::MeshRenderer>(), nullptr) << path;
        }
    }
    EXPECT_EQ(root.findPath(P::kMuzzleFlash), parts.muzzleFlash);
    EXPECT_FALSE(parts.muzzleFlash->activeSelf());
    EXPECT_FALSE(parts.muzzleFlash->getComponent<eng::MeshRenderer>()->lit);
    // The head collider sits in the head, the body capsule holds torso and legs and ends at
    // the neck, and he is about as tall as he says.
    using S = content::SoldierShape;
    EXPECT_TRUE(insideMesh(*parts.head, S::kHeadCenter));
    const float bodyTop = S::kBodyCenter.y + S::kBodyHeight * 0.5f;
    EXPECT_NEAR(S::kBodyCenter.y - S::kBodyHeight * 0.5f, 0.0f, 0.01f);
    // The capsule may reach a little way into the head sphere, but must end more than half a
    // radius below its centre. With, say, a centre at 1.6 and a radius of 0.2, its top has to stay
    // under 1.5.
    EXPECT_LT(bodyTop, S::kHeadCenter.y - S::kHeadRadius * 0.5f);
    for (auto* part : {parts.torso, parts.leftLeg, parts.rightLeg}) {
        const auto& m = *part->getComponent<eng::MeshRenderer>()->mesh;
        const Vec3 centre =
            part->transform().transformPoint((m.boundsMin() + m.boundsMax()) * 0.5f);
        // Only the middle of each part's bounds is held to the capsule's radius, so a mesh edge
        // may stick out.
        EXPECT_LT(glm::length(Vec3(centre.x, 0.0f, centre.z)), S::kBodyRadius) << part->name();
        EXPECT_LT(centre.y, bodyTop) << part->name();
    }
    const auto& head = *parts.head->getComponent<eng::MeshRenderer>()->mesh;
    const float top = parts.head->transform().transformPoint(head.boundsMax()).y;
    EXPECT_NEAR(top, S::kHeight, 0.1f);
}

TEST_F(Models, TruckWheelsTurnInPlaceFromItsNinthChild) {
    eng::GameObject& root = make("Truck");
    const content::TruckParts parts = content::models::truck(root);
    // Guards the lookup below, since a ninth child exists only when there are more than eight.
    ASSERT_GT(root.children().size(), 8u);
    eng::GameObject* turner = root.children()[content::TruckShape::kWheelTurnerIndex];
    EXPECT_EQ(turner, parts.wheelTurner);
    const char* names[] = {"FL", "RL", "RL1", "RR", "RR1"};
    // The turner goes in first, so the list ends up with six wheels: the turner and the five named
    // ones.
    std::vector<eng::GameObject*> wheels{turner};
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_NE(parts.wheels[i], nullptr);
        EXPECT_EQ(parts.wheels[i]->name(), names[i]);
        EXPECT_EQ(parts.wheels[i]->parent(), &root);
        wheels.push_back(parts.wheels[i]);
    }
    // What the wheel turner does: its own object, then each wheel, about their right axes.
    std::vector<Vec3> before;
    for (auto* w : wheels)
        before.push_back(w->transform().position());
    // Ten steps of 37 degrees add up to 370, ten past a full turn, so a wheel hung under another
    // turned one would end away from its start and not back on it.
    for (int step = 0; step < 10; ++step)
        for (auto* w : wheels)
            w->transform().rotate(eng::kVecRight, 37.0f);
    std::set<float> sides;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const Vec3 now = wheels[i]->transform().position();
        EXPECT_LT(glm::length(now - before[i]), 1e-4f) << wheels[i]->name();
        EXPECT_NEAR(now.y, content::TruckShape::kWheelRadius, 1e-4f); // on the ground
        // Reduced to a sign, so two entries in the set mean wheels on both sides of the truck.
        sides.insert(now.x > 0.0f ? 1.0f : -1.0f);
    }
    EXPECT_EQ(sides.size(), 2u);
}

TEST_F(Models, HelicopterRotorsTurnWithoutMovingEachOther) {
    eng::GameObject& root = make("Helicopter");
    const content::HelicopterParts parts = content::models::helicopter(root);
    for (const char* name : {"Body", "TailBoom", "Rotor", "TailRotor"})
        EXPECT_NE(root.child(name), nullptr) << name;
    // Noted before anything turns: a tail rotor hung under the main rotor would be swung round by
    // its 123 degrees and miss this spot.
    const Vec3 tail = parts.tailRotor->transform().position();
    const Vec3 hub = parts.rotor->transform().position();
    // The fan rotator: main rotor about its own down axis, the small fan about its right axis.
    parts.rotor->transform().rotate(-eng::kVecUp, 123.0f);
    parts.tailRotor->transform().rotate(eng::kVecRight, 77.0f);
    EXPECT_LT(glm::length(parts.tailRotor->transform().position() - tail), 1e-4f);
    EXPECT_LT(glm::length(parts.rotor->transform().position() - hub), 1e-4f);
    EXPECT_GT(hub.y, 1.0f);
    EXPECT_LT(tail.z, -4.0f);
}

TEST_F(Models, ParachuteCanopyHangsAboveTheSoldier) {
    eng::GameObject& root = make("Paratrooper");
    content::models::soldier(root);
    eng::GameObject& chute = content::models::parachute(root);
    EXPECT_EQ(root.child("Parachute"), &chute);
    const auto& mesh = *chute.getComponent<eng::MeshRenderer>()->mesh;
    // These bounds are in the canopy's own space; comparing them with the soldier's height takes
    // that space to start at his feet.
    EXPECT_GT(mesh.boundsMax().y, content::SoldierShape::kHeight + 2.0f);
    EXPECT_GT(mesh.boundsMax().x, 1.5f); // wide enough to read as a canopy
}

TEST_F(Models, EveryRifleHasItsMovingPartsAndALookOfItsOwn) {
    std::set<std::pair<std::size_t, long>> looks; // triangles and length in centimetres
    for (int model = 0; model < content::kRifleModels; ++model) {
        SCOPED_TRACE(content::rifleLook(model).name);
        eng::GameObject& root = make("Rifle");
        const content::RifleBuild parts = content::models::rifle(root, model);
        using P = content::RiflePaths;
        for (const char* path : {P::kKick, P::kBody, P::kBolt, P::kMagazine, P::kShellPort,
                                 P::kMuzzle, P::kMuzzleFlash})
            EXPECT_NE(root.findPath(path), nullptr) << path;
        EXPECT_EQ(root.findPath(P::kBolt), parts.bolt);
        EXPECT_FALSE(parts.muzzleFlash->activeSelf());
        // The muzzle is at the far end of the barrel, the port on the right.
        const auto& body = *parts.body->getComponent<eng::MeshRenderer>()->mesh;
        EXPECT_NEAR(parts.muzzle->transform().localPosition().z, body.boundsMax().z, 0.08f);
        EXPECT_GT(parts.shellPort->transform().localPosition().x, 0.0f);
        looks.insert({body.triangleCount(),
                      std::lround((body.boundsMax().z - body.boundsMin().z) * 100.0f)});
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(content::kRifleModels));
}

TEST_F(Models, AnUnknownRifleModelLogsAndBuildsTheFirst) {
    eng::LogCapture log;
    eng::GameObject& root = make("Rifle");
    const content::RifleBuild parts = content::models::rifle(root, 9);
    EXPECT_NE(parts.bolt, nullptr);
    EXPECT_EQ(log.count("no rifle model 9"), 1);
    EXPECT_STREQ(content::rifleLook(-1).name, content::rifleLook(0).name);
}

TEST_F(Models, SceneryReportsTheBoxItFills) {
    using namespace content::models;
    // The builders take different arguments, so each is wrapped in a function of the root alone
    // and the loop can treat them alike.
    const std::pair<const char*, std::function<content::Bounds(eng::GameObject&)>> pieces[] = {
        {"house",
         [](auto& r) {
             return building(r, {8, 5, 6});
         }},
        {"flat house",
         [](auto& r) {
             return building(r, {10, 6, 8}, true);
         }},
        {"wall", [](auto& r) { return wall(r, 12.0f); }},
        {"sandbags", [](auto& r) { return sandbags(r, 4.0f); }},
        {"crate", [](auto& r) { return crate(r, 1.2f); }},
        {"barrel", [](auto& r) { return barrel(r, 1); }},
        {"pine", [](auto& r) { return tree(r, 7.0f, 0); }},
        {"broadleaf", [](auto& r) { return tree(r, 6.0f, 1); }},
        {"bare tree", [](auto& r) { return tree(r, 5.0f, 2); }},
        {"rock", [](auto& r) { return rock(r, 2.0f, 2); }},
        {"ridge", [](auto& r) { return ridge(r, 60.0f, 8.0f, 20.0f, 3); }},
        {"tower", [](auto& r) { return tower(r, 6.0f); }},
    };
    for (const auto& [name, build] : pieces) {
        SCOPED_TRACE(name);
        eng::GameObject& root = make(name);
        const content::Bounds box = build(root);
        const auto* r = root.getComponent<eng::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->mesh, nullptr);
        EXPECT_GT(r->mesh->triangleCount(), 0u);
        // A box flat along one axis has no volume, so this asks for extent in all three.
        EXPECT_GT(box.size.x * box.size.y * box.size.z, 0.0f);
        // Stands on the ground, and the box holds the whole mesh.
        EXPECT_NEAR(box.center.y - box.size.y * 0.5f, 0.0f, 0.35f);
        // The slack of 0.0001 absorbs float rounding between the reported box and the mesh; a mesh
        // corner further out than that fails.
        EXPECT_TRUE(glm::all(
            glm::lessThanEqual(box.center - box.size * 0.5f, r->mesh->boundsMin() + Vec3(1e-4f))));
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(box.center + box.size * 0.5f,
                                                   r->mesh->boundsMax() - Vec3(1e-4f))));
    }
    // The loop looks only at the mesh on the root, so a tower is built once more to check its
    // platform child: asked for a height of 6, it must have the platform between 5.8 and 6.2.
    eng::GameObject& tower = make("Tower");
    content::models::tower(tower, 6.0f);
    ASSERT_NE(tower.child("Platform"), nullptr);
    EXPECT_NEAR(tower.child("Platform")->transform().position().y, 6.0f, 0.2f);
}

} // namespace
