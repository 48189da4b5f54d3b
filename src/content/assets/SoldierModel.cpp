#include "SoldierModel.h"

#include "ModelPieces.h"
#include "SoldierRig.h"
#include "levelplay/Palette.h"

namespace content::models {
namespace {

constexpr float kRimLight = 0.8f;

using eng::PrimitiveShape;
using eng::Vec3;
using pieces::shape;
namespace rig = soldierrig;

// Every soldier shares these meshes, so a level full of them draws in few batches.
struct SoldierMeshes {
    // All members have one type, so the initialiser in meshes() must follow this order; a swap
    // would still compile and put the wrong mesh on a part.
    eng::MeshPtr torso, head, arm, leg, rifle, flash;
};

eng::MeshPtr torsoMesh() {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    shape(b, PrimitiveShape::Capsule, {0.0f, 0.34f, 0.0f}, {0.44f, 0.31f, 0.27f},
          Palette::kEnemyOlive);
    // Shoulders broader than the waist, a collar, and webbing over the chest: a man's outline,
    // not a barrel's.
    b.addBox({0.0f, 0.53f, 0.0f}, {0.5f, 0.1f, 0.25f}, Palette::kEnemyOlive);
    shape(b, PrimitiveShape::Cylinder, {0.0f, 0.6f, 0.0f}, {0.16f, 0.05f, 0.15f},
          Palette::kEnemyOlive);
    b.addBox({0.0f, 0.3f, 0.142f}, {0.3f, 0.16f, 0.04f}, Palette::kOliveDrab); // chest rig
    b.addBox({0.09f, 0.45f, 0.128f}, {0.05f, 0.2f, 0.03f}, Palette::kDarkWood);
    b.addBox({-0.09f, 0.45f, 0.128f}, {0.05f, 0.2f, 0.03f}, Palette::kDarkWood);
    // The faction band round the chest reads through the scope from any side.
    shape(b, PrimitiveShape::Cylinder, {0.0f, 0.43f, 0.0f}, {0.47f, 0.1f, 0.3f},
          Palette::kEnemyBand);
    shape(b, PrimitiveShape::Cylinder, {0.0f, 0.08f, 0.0f}, {0.45f, 0.07f, 0.29f},
          Palette::kDarkWood);
    b.addBox({0.0f, 0.38f, -0.17f}, {0.3f, 0.34f, 0.14f}, Palette::kOliveDrab); // pack
    b.addBox({0.12f, 0.14f, 0.13f}, {0.1f, 0.08f, 0.06f}, Palette::kOliveDrab); // pouches
    b.addBox({-0.12f, 0.14f, 0.13f}, {0.1f, 0.08f, 0.06f}, Palette::kOliveDrab);
    return b.build("SoldierTorso");
}

eng::MeshPtr headMesh() {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    shape(b, PrimitiveShape::Cylinder, {0.0f, 0.03f, 0.0f}, {0.1f, 0.08f, 0.1f}, Palette::kSkin);
    shape(b, PrimitiveShape::Sphere, {0.0f, 0.13f, 0.01f}, {0.2f, 0.22f, 0.21f}, Palette::kSkin);
    shape(b, PrimitiveShape::Sphere, {0.0f, 0.19f, -0.005f}, {0.27f, 0.2f, 0.29f},
          Palette::kEnemyOlive);
    shape(b, PrimitiveShape::Cylinder, {0.0f, 0.165f, 0.0f}, {0.31f, 0.02f, 0.33f},
          Palette::kEnemyOlive);
    shape(b, PrimitiveShape::Cylinder, {0.0f, 0.2f, -0.005f}, {0.276f, 0.035f, 0.296f},
          Palette::kEnemyBand);
    // A face that reads through the scope: nose, brow shade, ears, a chin strap.
    b.addBox({0.0f, 0.12f, 0.11f}, {0.035f, 0.05f, 0.04f}, Palette::kSkin);
    b.addBox({0.0f, 0.155f, 0.1f}, {0.15f, 0.025f, 0.03f}, Palette::kDarkWood);
    b.addBox({0.1f, 0.13f, 0.0f}, {0.03f, 0.05f, 0.04f}, Palette::kSkin);
    b.addBox({-0.1f, 0.13f, 0.0f}, {0.03f, 0.05f, 0.04f}, Palette::kSkin);
    b.addBox({0.0f, 0.05f, 0.06f}, {0.17f, 0.015f, 0.1f}, Palette::kRubber);
    return b.build("SoldierHead");
}

eng::MeshPtr armMesh() {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    // Sleeve, a rolled cuff and a narrower forearm down to the hand.
    b.addBox({0.0f, -0.16f, 0.0f}, {0.125f, 0.32f, 0.13f}, Palette::kEnemyOlive);
    b.addBox({0.0f, -0.42f, 0.0f}, {0.1f, 0.22f, 0.105f}, Palette::kEnemyOlive);
    b.addBox({0.0f, -0.31f, 0.0f}, {0.13f, 0.04f, 0.135f}, Palette::kOliveDrab); // cuff
    b.addBox({0.0f, -0.1f, 0.0f}, {0.135f, 0.07f, 0.14f}, Palette::kEnemyBand);  // armband
    shape(b, PrimitiveShape::Sphere, {0.0f, -rig::kArmReach, 0.0f}, {0.09f, 0.11f, 0.1f},
          Palette::kSkin);
    return b.build("SoldierArm");
}

eng::MeshPtr legMesh() {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    // Thigh, knee pad, the shin tucked into a boot with its toe ahead.
    b.addBox({0.0f, -0.22f, 0.0f}, {0.17f, 0.44f, 0.2f}, Palette::kEnemyOlive);
    b.addBox({0.0f, -0.6f, 0.0f}, {0.145f, 0.36f, 0.17f}, Palette::kEnemyOlive);
    b.addBox({0.0f, -0.45f, 0.095f}, {0.13f, 0.09f, 0.03f}, Palette::kOliveDrab); // knee pad
    b.addBox({0.0f, -0.8f, 0.02f}, {0.16f, 0.14f, 0.2f}, Palette::kRubber);       // boot
    b.addBox({0.0f, -0.86f, 0.1f}, {0.16f, 0.08f, 0.14f}, Palette::kRubber);      // toe
    return b.build("SoldierLeg");
}

eng::MeshPtr rifleMesh() {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    b.addBox({0.0f, -0.02f, -0.22f}, {0.05f, 0.1f, 0.3f}, Palette::kDarkWood);  // stock
    b.addBox({0.0f, 0.02f, 0.12f}, {0.06f, 0.08f, 0.4f}, Palette::kDarkMetal);  // receiver
    b.addBox({0.0f, -0.06f, 0.1f}, {0.04f, 0.12f, 0.05f}, Palette::kDarkMetal); // magazine
    shape(b, PrimitiveShape::Cylinder, {0.0f, 0.03f, 0.5f}, {0.03f, 0.4f, 0.03f},
          Palette::kDarkMetal, {90.0f, 0.0f, 0.0f});
    b.addBox({0.0f, -0.01f, 0.38f}, {0.055f, 0.07f, 0.2f}, Palette::kDarkWood);   // handguard
    b.addBox({0.0f, -0.07f, -0.03f}, {0.035f, 0.09f, 0.04f}, Palette::kDarkWood); // grip
    return b.build("SoldierRifle");
}

eng::MeshPtr flashMesh() {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    shape(b, PrimitiveShape::Cone, {0.0f, 0.0f, 0.12f}, {0.14f, 0.26f, 0.14f},
          Palette::kMuzzleFlash, {90.0f, 0.0f, 0.0f});
    shape(b, PrimitiveShape::Sphere, {0.0f, 0.0f, 0.02f}, Vec3(0.12f), eng::kColorWhite);
    return b.build("MuzzleFlash");
}

const SoldierMeshes& meshes() {
    static const SoldierMeshes m{torsoMesh(), headMesh(),  armMesh(),
                                 legMesh(),   rifleMesh(), flashMesh()};
    return m;
}

} // namespace

SoldierParts soldier(eng::GameObject& root) {
    const SoldierMeshes& m = meshes();
    SoldierParts p;
    p.body = &pieces::pivot(root, "Body", rig::kBody);
    p.leftLeg = &pieces::part(*p.body, "LeftLeg", rig::kLeftHip, m.leg);
    p.rightLeg = &pieces::part(*p.body, "RightLeg", rig::kRightHip, m.leg);
    p.torso = &pieces::part(*p.body, "Torso", rig::kWaist, m.torso);
    p.head = &pieces::part(*p.torso, "Head", rig::kNeck, m.head);
    p.leftArm = &pieces::part(*p.torso, "LeftArm", rig::kLeftShoulder, m.arm);
    p.rightArm = &pieces::part(*p.torso, "RightArm", rig::kRightShoulder, m.arm);
    p.rifle = &pieces::part(*p.torso, "Rifle", rig::kRifleAtEase, m.rifle);
    p.rifle->transform().setLocalEulerAngles(rig::kRifleAtEaseAngles);
    p.muzzleFlash = &pieces::part(*p.rifle, "MuzzleFlash", rig::kMuzzle, m.flash);
    p.muzzleFlash->getComponent<eng::MeshRenderer>()->lit = false;
    p.muzzleFlash->setActive(false);
    // A cool edge light lifts the dark uniform off ridges and dusk ground of its own tone.
    for (eng::GameObject* part :
         {p.leftLeg, p.rightLeg, p.torso, p.head, p.leftArm, p.rightArm, p.rifle})
        part->getComponent<eng::MeshRenderer>()->rimLight = kRimLight;
    return p;
}

} // namespace content::models
