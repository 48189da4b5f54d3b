#include "VehicleModels.h"

#include "ModelPieces.h"
#include "levelplay/Palette.h"

#include <cmath>
#include <numbers>
#include <string>

namespace content::models {
namespace {

using eng::PrimitiveShape;
using eng::Vec3;
using pieces::shape;

constexpr float kWheelWidth = 0.34f;
// With the axle one radius up, the wheels just touch y = 0.
constexpr float kAxleY = TruckShape::kWheelRadius;
// Distance of a wheel's centre from the middle line, so left and right wheels stand 2.12 apart.
constexpr float kTrack = 1.06f;
constexpr float kFrontAxle = 2.25f, kRearAxle = -0.9f, kRearAxle2 = -2.05f;

// Boxes take a centre and a full size. The mudguards' undersides lie at 1.08 - 0.03 = 1.05, just
// clear of the wheel tops at 1.0; a larger wheel radius needs them raised.
eng::MeshPtr chassisMesh() {
    eng::MeshBuilder b;
    b.addBox({0.0f, 0.78f, 0.0f}, {1.1f, 0.28f, 6.0f}, Palette::kDarkMetal);
    b.addBox({0.0f, 0.8f, 3.05f}, {2.3f, 0.22f, 0.18f}, Palette::kDarkMetal); // bumper
    // Mudguards over the wheels.
    for (float z : {kFrontAxle, kRearAxle, kRearAxle2})
        for (float x : {-kTrack, kTrack})
            b.addBox({x, 1.08f, z}, {0.42f, 0.06f, 1.1f}, Palette::kOliveDrab);
    b.addBox({-0.85f, 0.95f, 0.6f}, {0.35f, 0.45f, 0.8f}, Palette::kOliveDrab); // fuel tank
    return b.build("TruckChassis");
}

eng::MeshPtr cabMesh() {
    eng::MeshBuilder b;
    b.addBox({0.0f, 1.7f, 1.95f}, {2.2f, 1.3f, 1.35f}, Palette::kOliveDrab);
    b.addBox({0.0f, 1.28f, 2.95f}, {1.9f, 0.75f, 0.9f}, Palette::kOliveDrab);  // bonnet
    b.addBox({0.0f, 1.25f, 3.41f}, {1.5f, 0.55f, 0.04f}, Palette::kDarkMetal); // grille
    // The cab's front face is at z 1.95 + 0.675 = 2.625 and the glass reaches 2.65. That small
    // step keeps the two surfaces from sharing a plane and flickering; the side windows, grille
    // and lamps stand out in the same way.
    b.addBox({0.0f, 2.0f, 2.63f}, {1.9f, 0.55f, 0.04f}, Palette::kGlass);      // windscreen
    for (float x : {-1.105f, 1.105f})
        b.addBox({x, 2.0f, 2.0f}, {0.04f, 0.5f, 0.8f}, Palette::kGlass);
    for (float x : {-0.62f, 0.62f})
        b.addBox({x, 1.42f, 3.42f}, {0.22f, 0.16f, 0.05f}, Palette::kMuzzleFlash); // lamps
    b.addBox({0.0f, 2.38f, 1.95f}, {2.26f, 0.06f, 1.42f}, Palette::kEnemyBand);    // roof band
    return b.build("TruckCab");
}

eng::MeshPtr bedMesh() {
    eng::MeshBuilder b;
    // The floor's top is at 1.1 + 0.06 = 1.16, just under the riders' feet at 1.2 in
    // TruckShape::kRiderSpots; move both together.
    b.addBox({0.0f, 1.1f, -0.85f}, {2.3f, 0.12f, 4.1f}, Palette::kTimber);
    for (float x : {-1.12f, 1.12f})
        b.addBox({x, 1.42f, -0.85f}, {0.06f, 0.55f, 4.1f}, Palette::kOliveDrab);
    b.addBox({0.0f, 1.42f, -2.87f}, {2.3f, 0.55f, 0.06f}, Palette::kOliveDrab);
    b.addBox({0.0f, 1.42f, 1.17f}, {2.3f, 0.55f, 0.06f}, Palette::kOliveDrab);
    // Hoops of the canvas frame, left bare so riders show.
    for (float z : {-2.6f, -0.85f, 0.9f}) {
        // The posts run from y 1.65 to 2.45: their feet sink into the side boards, which end at
        // 1.695, and their heads meet the middle of the crossbar.
        for (float x : {-1.12f, 1.12f})
            b.addBox({x, 2.05f, z}, {0.06f, 0.8f, 0.06f}, Palette::kDarkMetal);
        b.addBox({0.0f, 2.45f, z}, {2.3f, 0.06f, 0.06f}, Palette::kDarkMetal);
    }
    return b.build("TruckBed");
}

eng::MeshPtr wheelMesh() {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    pieces::wheel(b, Vec3(0.0f), TruckShape::kWheelRadius, kWheelWidth);
    return b.build("TruckWheel");
}

struct TruckMeshes {
    eng::MeshPtr chassis, cab, bed, wheel;
};

const TruckMeshes& truckMeshes() {
    // The initialisers follow the field order of TruckMeshes; swapping two fields would swap
    // meshes without a compile error, as all four have the same type.
    static const TruckMeshes m{chassisMesh(), cabMesh(), bedMesh(), wheelMesh()};
    return m;
}

eng::MeshPtr heliBodyMesh() {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    shape(b, PrimitiveShape::Capsule, {0.0f, 0.0f, 0.0f}, {2.0f, 2.1f, 1.9f}, Palette::kOliveDrab,
          {90.0f, 0.0f, 0.0f});
    shape(b, PrimitiveShape::Sphere, {0.0f, 0.15f, 1.75f}, {1.7f, 1.35f, 1.9f}, Palette::kGlass);
    shape(b, PrimitiveShape::Cylinder, {0.0f, 0.0f, -1.0f}, {2.04f, 0.35f, 1.94f},
          Palette::kEnemyBand, {90.0f, 0.0f, 0.0f});
    b.addBox({0.0f, 1.0f, -0.3f}, {1.1f, 0.5f, 2.2f}, Palette::kOliveDrab); // engine
    b.addBox({0.0f, 0.2f, 0.3f}, {2.4f, 0.12f, 0.9f}, Palette::kOliveDrab); // stub wings
    for (float x : {-1.25f, 1.25f}) {
        shape(b, PrimitiveShape::Capsule, {x, 0.05f, 0.35f}, {0.28f, 0.45f, 0.28f},
              Palette::kDarkMetal, {90.0f, 0.0f, 0.0f});
        b.addBox({x * 0.75f, -1.38f, 0.2f}, {0.1f, 0.08f, 3.6f}, Palette::kDarkMetal); // skid
        for (float z : {-0.7f, 1.0f})
            b.addBox({x * 0.62f, -1.12f, z}, {0.08f, 0.5f, 0.08f}, Palette::kDarkMetal,
                     eng::math::euler(0.0f, 0.0f, x > 0 ? 25.0f : -25.0f));
    }
    return b.build("HeliBody");
}

eng::MeshPtr heliTailMesh() {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    shape(b, PrimitiveShape::Cone, {0.0f, 0.35f, -4.0f}, {0.75f, 4.4f, 0.6f}, Palette::kOliveDrab,
          {-90.0f, 0.0f, 0.0f});
    b.addBox({0.0f, 0.9f, -6.0f}, {0.1f, 1.3f, 0.8f}, Palette::kOliveDrab,
             eng::math::euler(-20.0f, 0.0f, 0.0f)); // fin
    b.addBox({0.0f, 0.95f, -6.05f}, {0.12f, 0.3f, 0.6f}, Palette::kEnemyBand,
             eng::math::euler(-20.0f, 0.0f, 0.0f));
    b.addBox({0.0f, 0.35f, -5.6f}, {1.6f, 0.06f, 0.45f}, Palette::kOliveDrab); // stabiliser
    return b.build("HeliTail");
}

eng::MeshPtr rotorMesh() {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    shape(b, PrimitiveShape::Cylinder, {0.0f, -0.2f, 0.0f}, {0.18f, 0.4f, 0.18f},
          Palette::kDarkMetal);
    shape(b, PrimitiveShape::Cylinder, {0.0f, 0.02f, 0.0f}, {0.45f, 0.14f, 0.45f},
          Palette::kDarkMetal);
    for (float yaw : {0.0f, 90.0f})
        b.addBox({0.0f, 0.05f, 0.0f}, {0.28f, 0.04f, HelicopterShape::kRotorRadius * 2.0f},
                 Palette::kRubber, eng::math::euler(0.0f, yaw, 0.0f));
    return b.build("HeliRotor");
}

eng::MeshPtr rotorDiscMesh() {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    b.setRoundDetail(20, 2);
    shape(b, PrimitiveShape::Cylinder, {0.0f, 0.05f, 0.0f},
          {HelicopterShape::kRotorRadius * 2.0f, 0.01f, HelicopterShape::kRotorRadius * 2.0f},
          Palette::kDarkMetal);
    return b.build("HeliRotorDisc");
}

eng::MeshPtr tailRotorMesh() {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    shape(b, PrimitiveShape::Cylinder, {0.0f, 0.0f, 0.0f}, {0.14f, 0.12f, 0.14f},
          Palette::kDarkMetal, {0.0f, 0.0f, 90.0f});
    b.addBox({0.06f, 0.0f, 0.0f}, {0.03f, 1.5f, 0.14f}, Palette::kRubber);
    b.addBox({0.06f, 0.0f, 0.0f}, {0.03f, 0.14f, 1.5f}, Palette::kRubber);
    return b.build("HeliTailRotor");
}

eng::MeshPtr canopyMesh() {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    constexpr float kRim = 4.7f, kRadius = 2.4f;
    pieces::dome(b, {0.0f, kRim, 0.0f}, kRadius, 1.3f, 12, 4, Palette::kCanvas,
                 Palette::kOliveDrab);
    // Lines from the rim down to the harness at his shoulders.
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < 12; i += 2) {
        const float lon = 2.0f * pi * static_cast<float>(i) / 12.0f;
        const Vec3 top(kRadius * std::sin(lon), kRim, kRadius * std::cos(lon));
        const Vec3 bottom(0.2f * std::sin(lon), 1.55f, 0.12f * std::cos(lon));
        const Vec3 mid = (top + bottom) * 0.5f;
        const Vec3 d = top - bottom;
        const float len = glm::length(d);
        b.addBox(mid, {0.025f, len, 0.025f}, Palette::kDarkWood,
                 eng::math::lookRotation(glm::normalize(d), eng::kVecForward) *
                     eng::math::euler(90.0f, 0.0f, 0.0f));
    }
    return b.build("Parachute");
}

} // namespace

TruckParts truck(eng::GameObject& root) {
    const TruckMeshes& m = truckMeshes();
    TruckParts p;
    p.chassis = &pieces::part(root, "Chassis", Vec3(0.0f), m.chassis);
    p.cab = &pieces::part(root, "Cab", Vec3(0.0f), m.cab);
    p.bed = &pieces::part(root, "Bed", Vec3(0.0f), m.bed);
    const std::pair<const char*, Vec3> wheels[5] = {{"FL", {-kTrack, kAxleY, kFrontAxle}},
                                                    {"RL", {-kTrack, kAxleY, kRearAxle}},
                                                    {"RL1", {-kTrack, kAxleY, kRearAxle2}},
                                                    {"RR", {kTrack, kAxleY, kRearAxle}},
                                                    {"RR1", {kTrack, kAxleY, kRearAxle2}}};
    for (std::size_t i = 0; i < 5; ++i)
        p.wheels[i] = &pieces::part(root, wheels[i].first, wheels[i].second, m.wheel);
    p.wheelTurner = &pieces::part(root, "FR", {kTrack, kAxleY, kFrontAxle}, m.wheel);
    return p;
}

HelicopterParts helicopter(eng::GameObject& root) {
    static const eng::MeshPtr body = heliBodyMesh(), tail = heliTailMesh(), rotor = rotorMesh(),
                              disc = rotorDiscMesh(), tailRotor = tailRotorMesh();
    HelicopterParts p;
    p.body = &pieces::part(root, "Body", Vec3(0.0f), body);
    p.tailBoom = &pieces::part(root, "TailBoom", Vec3(0.0f), tail);
    p.rotor = &pieces::part(root, "Rotor", {0.0f, 1.5f, -0.2f}, rotor);
    // The blur of the turning blades: faint, so the blades still show through it.
    eng::GameObject& blur = pieces::part(*p.rotor, "Disc", Vec3(0.0f), disc);
    blur.getComponent<eng::MeshRenderer>()->color = eng::Vec4(1.0f, 1.0f, 1.0f, 0.18f);
    p.tailRotor = &pieces::part(root, "TailRotor", {0.14f, 0.95f, -6.15f}, tailRotor);
    return p;
}

eng::GameObject& parachute(eng::GameObject& root) {
    static const eng::MeshPtr canopy = canopyMesh();
    return pieces::part(root, "Parachute", Vec3(0.0f), canopy);
}

} // namespace content::models
