#include "RifleModels.h"

#include "ModelPieces.h"
#include "RifleDesign.h"
#include "levelplay/Palette.h"
#include "platform/core/Log.h"

#include <array>
#include <string>

namespace content {
namespace {

using eng::PrimitiveShape;
using eng::Vec3;
using pieces::shape;

constexpr Vec3 kAlongZ{90.0f, 0.0f, 0.0f}; // cylinders stand on y; barrels run along z
constexpr eng::Vec4 kTan = eng::colorFromHex(0xb59a6e);

constexpr RifleLook kLooks[kRifleModels] = {
    {"Hunter", false, 0.35f, 0.9f, 2.0f},  {"Marksman", true, 0.2f, 0.55f, 1.8f},
    {"Ranger", false, 0.35f, 1.0f, 2.2f},  {"Falcon", true, 0.18f, 0.5f, 1.7f},
    {"Longshot", false, 0.5f, 1.3f, 2.8f},
};

// Bolt rest, bolt travel, turning handle, magazine (its top at the receiver's underside),
// ejection port, muzzle.
// clang-format off
constexpr rifledesign::Design kDesigns[kRifleModels] = {
    {{0.0f, 0.06f, 0.02f}, 0.13f, true, {0.0f, -0.05f, 0.1f}, {0.04f, 0.07f, 0.12f}, {0.0f, 0.06f, 0.86f}},
    {{0.0f, 0.1f, -0.12f}, 0.09f, false, {0.0f, 0.015f, 0.1f}, {0.04f, 0.06f, 0.1f}, {0.0f, 0.05f, 0.84f}},
    {{0.0f, 0.06f, 0.02f}, 0.14f, true, {0.0f, -0.055f, 0.1f}, {0.04f, 0.07f, 0.12f}, {0.0f, 0.06f, 1.02f}},
    {{0.055f, 0.07f, 0.22f}, 0.1f, false, {0.0f, -0.04f, -0.2f}, {0.05f, 0.07f, -0.1f}, {0.0f, 0.05f, 0.62f}},
    {{0.0f, 0.08f, 0.0f}, 0.18f, true, {0.0f, 0.01f, 0.14f}, {0.05f, 0.09f, 0.15f}, {0.0f, 0.08f, 1.3f}},
};
// clang-format on

// A scope: tube with bells at both ends and a turret, above the receiver.
void addScope(eng::MeshBuilder& b, float y, float z, float length, float diameter) {
    shape(b, PrimitiveShape::Cylinder, {0.0f, y, z}, {diameter, length, diameter},
          Palette::kDarkMetal, kAlongZ);
    shape(b, PrimitiveShape::Cylinder, {0.0f, y, z + length * 0.5f},
          {diameter * 1.5f, length * 0.22f, diameter * 1.5f}, Palette::kDarkMetal, kAlongZ);
    shape(b, PrimitiveShape::Cylinder, {0.0f, y, z - length * 0.5f},
          {diameter * 1.3f, length * 0.18f, diameter * 1.3f}, Palette::kDarkMetal, kAlongZ);
    shape(b, PrimitiveShape::Cylinder, {0.0f, y + diameter * 0.6f, z}, Vec3(diameter * 0.6f),
          Palette::kGunMetal);
    // Two mounts, one behind and one ahead of the middle. Each spans 0.3 to 1.1 diameters below
    // the tube's axis, so its top is buried in the tube, whose radius is 0.5 diameters.
    b.addBox({0.0f, y - diameter * 0.7f, z - length * 0.2f}, {0.02f, diameter * 0.8f, 0.03f},
             Palette::kGunMetal);
    b.addBox({0.0f, y - diameter * 0.7f, z + length * 0.2f}, {0.02f, diameter * 0.8f, 0.03f},
             Palette::kGunMetal);
}

void addBarrel(eng::MeshBuilder& b, float y, float from, float to, float diameter,
               const eng::Vec4& c) {
    // Callers give the two ends along z, but the cylinder needs a centre and a length: 0.2 to 0.86
    // becomes centre 0.53, length 0.66. `to` must be greater than `from`.
    shape(b, PrimitiveShape::Cylinder, {0.0f, y, (from + to) * 0.5f},
          {diameter, to - from, diameter}, c, kAlongZ);
}

eng::MeshPtr hunterBody() {
    eng::MeshBuilder b;
    b.addBox({0.0f, 0.0f, -0.33f}, {0.06f, 0.13f, 0.42f}, Palette::kTimber);  // stock
    b.addBox({0.0f, -0.05f, -0.5f}, {0.065f, 0.16f, 0.1f}, Palette::kTimber); // butt
    b.addBox({0.0f, -0.02f, 0.3f}, {0.06f, 0.07f, 0.45f}, Palette::kTimber);  // fore-end
    b.addBox({0.0f, -0.06f, -0.06f}, {0.045f, 0.11f, 0.07f}, Palette::kTimber,
             eng::math::euler(-20.0f, 0.0f, 0.0f));                              // grip
    b.addBox({0.0f, -0.005f, -0.02f}, {0.055f, 0.08f, 0.24f}, Palette::kTimber); // wrist
    b.addBox({0.0f, 0.05f, 0.05f}, {0.05f, 0.05f, 0.3f}, Palette::kGunMetal);    // receiver
    // Starts at the receiver's front face (0.05 + 0.15 = 0.2) and ends at 0.86, the z of this
    // model's muzzle in kDesigns. Change both together, or the flash leaves the barrel's end.
    addBarrel(b, 0.05f, 0.2f, 0.86f, 0.03f, Palette::kDarkMetal);
    addScope(b, 0.14f, 0.06f, 0.34f, 0.05f);
    b.addBox({0.0f, -0.05f, 0.02f}, {0.01f, 0.05f, 0.06f}, Palette::kDarkMetal); // trigger guard
    return b.build("RifleHunter");
}

eng::MeshPtr marksmanBody() {
    eng::MeshBuilder b;
    const eng::Vec4 black = Palette::kDarkMetal;
    shape(b, PrimitiveShape::Cylinder, {0.0f, 0.05f, -0.25f}, {0.04f, 0.3f, 0.04f},
          Palette::kGunMetal, kAlongZ);
    b.addBox({0.0f, 0.02f, -0.42f}, {0.06f, 0.13f, 0.2f}, black);              // stock
    // The underside is at 0.06 - 0.05 = 0.01, and kDesigns rests the magazine's top at 0.015, just
    // inside. Moving this box without that entry opens a gap or sinks the magazine.
    b.addBox({0.0f, 0.06f, 0.02f}, {0.065f, 0.1f, 0.26f}, Palette::kGunMetal); // receiver
    b.addBox({0.0f, -0.06f, -0.06f}, {0.04f, 0.12f, 0.06f}, black,
             eng::math::euler(-18.0f, 0.0f, 0.0f));
    b.addBox({0.0f, 0.06f, 0.32f}, {0.06f, 0.07f, 0.36f}, black); // handguard
    addBarrel(b, 0.06f, 0.5f, 0.84f, 0.025f, Palette::kDarkMetal);
    b.addBox({0.0f, 0.06f, 0.82f}, {0.04f, 0.04f, 0.06f}, Palette::kGunMetal); // flash hider
    addScope(b, 0.17f, 0.04f, 0.4f, 0.05f);
    return b.build("RifleMarksman");
}

eng::MeshPtr rangerBody() {
    eng::MeshBuilder b;
    const eng::Vec4 olive = Palette::kOliveDrab;
    b.addBox({0.0f, 0.02f, -0.25f}, {0.065f, 0.06f, 0.3f}, olive);  // comb
    b.addBox({0.0f, -0.07f, -0.3f}, {0.065f, 0.05f, 0.25f}, olive); // thumbhole
    b.addBox({0.0f, -0.04f, -0.47f}, {0.07f, 0.17f, 0.08f}, olive); // butt
    b.addBox({0.0f, -0.02f, 0.28f}, {0.065f, 0.08f, 0.45f}, olive); // fore-end
    b.addBox({0.0f, -0.02f, -0.02f}, {0.06f, 0.07f, 0.25f}, olive); // under the receiver
    b.addBox({0.0f, 0.05f, 0.05f}, {0.055f, 0.055f, 0.3f}, Palette::kGunMetal);
    addBarrel(b, 0.05f, 0.2f, 0.8f, 0.04f, Palette::kDarkMetal);
    // Overlaps the barrel by 0.02 so no gap shows, and ends at 1.02, where kDesigns puts the
    // muzzle; the flash therefore appears at the suppressor's end.
    addBarrel(b, 0.05f, 0.78f, 1.02f, 0.06f, Palette::kDarkMetal); // suppressor
    addScope(b, 0.15f, 0.06f, 0.38f, 0.06f);
    return b.build("RifleRanger");
}

eng::MeshPtr falconBody() {
    eng::MeshBuilder b;
    // The box reaches back to z = -0.43, which leaves room for the magazine at z = -0.2, behind
    // the grip. Its underside at -0.045 hides the magazine's top at -0.04.
    b.addBox({0.0f, 0.03f, -0.12f}, {0.07f, 0.15f, 0.62f}, kTan);              // body
    b.addBox({0.0f, -0.02f, -0.45f}, {0.07f, 0.14f, 0.06f}, Palette::kRubber); // butt pad
    b.addBox({0.0f, -0.07f, 0.05f}, {0.04f, 0.12f, 0.06f}, Palette::kRubber,
             eng::math::euler(-15.0f, 0.0f, 0.0f));
    b.addBox({0.0f, 0.04f, 0.27f}, {0.07f, 0.1f, 0.2f}, kTan);                 // fore-end
    b.addBox({0.0f, -0.02f, 0.12f}, {0.015f, 0.08f, 0.16f}, Palette::kRubber); // trigger guard
    addBarrel(b, 0.05f, 0.35f, 0.62f, 0.028f, Palette::kDarkMetal);
    b.addBox({0.0f, 0.14f, -0.05f}, {0.03f, 0.05f, 0.3f}, kTan); // carry rail
    addScope(b, 0.21f, -0.05f, 0.3f, 0.055f);
    return b.build("RifleFalcon");
}

eng::MeshPtr longshotBody() {
    eng::MeshBuilder b;
    const eng::Vec4 dark = Palette::kDarkMetal, mid = Palette::kGunMetal;
    b.addBox({0.0f, 0.06f, 0.1f}, {0.09f, 0.11f, 0.5f}, mid);    // receiver
    b.addBox({0.0f, 0.08f, -0.3f}, {0.04f, 0.04f, 0.32f}, dark); // stock rail
    b.addBox({0.0f, -0.06f, -0.35f}, {0.04f, 0.04f, 0.25f}, dark);
    b.addBox({0.0f, 0.0f, -0.5f}, {0.08f, 0.2f, 0.06f}, Palette::kRubber);    // butt pad
    b.addBox({0.0f, 0.13f, -0.36f}, {0.05f, 0.04f, 0.14f}, Palette::kRubber); // cheek rest
    b.addBox({0.0f, -0.07f, -0.05f}, {0.05f, 0.13f, 0.07f}, Palette::kRubber,
             eng::math::euler(-18.0f, 0.0f, 0.0f));
    addBarrel(b, 0.08f, 0.35f, 1.22f, 0.055f, dark);
    b.addBox({0.0f, 0.08f, 1.27f}, {0.1f, 0.07f, 0.12f}, mid); // muzzle brake
    b.addBox({0.0f, 0.08f, 1.27f}, {0.11f, 0.035f, 0.03f}, dark);
    for (float x : {-0.025f, 0.025f}) // folded bipod
        b.addBox({x, 0.02f, 0.72f}, {0.015f, 0.015f, 0.36f}, dark);
    addScope(b, 0.2f, 0.1f, 0.5f, 0.08f);
    return b.build("RifleLongshot");
}

// Makes the moving part around its own origin, because `rifle` places it at `boltRest` and clips
// move it from there. `model` must already be checked, as `design` doesn't test it.
eng::MeshPtr boltMesh(int model) {
    eng::MeshBuilder b;
    const rifledesign::Design& d = rifledesign::design(model);
    if (d.boltTurns) {
        // A bolt handle out to the right with a round knob.
        const float reach = model == 4 ? 0.11f : 0.08f;
        // The cylinder is centred on its position, so half the reach puts the inner end at x = 0,
        // on the bolt's axis: for model 4 it spans 0 to 0.11. The 90 degree turn about z lays it
        // sideways.
        shape(b, PrimitiveShape::Cylinder, {reach * 0.5f, 0.0f, 0.0f}, {0.015f, reach, 0.015f},
              Palette::kGunMetal, {0.0f, 0.0f, 90.0f});
        shape(b, PrimitiveShape::Sphere, {reach, 0.0f, -0.01f}, Vec3(model == 4 ? 0.05f : 0.035f),
              Palette::kDarkMetal);
        addBarrel(b, 0.0f, -0.06f, 0.04f, 0.03f, Palette::kGunMetal);
    } else {
        // A charging handle.
        b.addBox({0.0f, 0.0f, 0.0f}, {0.07f, 0.02f, 0.03f}, Palette::kGunMetal);
        b.addBox({0.0f, 0.0f, 0.03f}, {0.02f, 0.015f, 0.06f}, Palette::kGunMetal);
    }
    return b.build("RifleBolt" + std::to_string(model));
}

// The mesh hangs from its origin: the box is centred half its height below, so model 0 spans y
// from -0.06 to 0, and `magRest` gives the place of the top.
eng::MeshPtr magazineMesh(int model) {
    eng::MeshBuilder b;
    static constexpr std::array<Vec3, kRifleModels> kSizes{{{0.04f, 0.06f, 0.09f},
                                                            {0.05f, 0.16f, 0.08f},
                                                            {0.045f, 0.09f, 0.1f},
                                                            {0.05f, 0.14f, 0.08f},
                                                            {0.07f, 0.12f, 0.13f}}};
    const Vec3 size = kSizes[static_cast<std::size_t>(model)];
    b.addBox({0.0f, -size.y * 0.5f, 0.0f}, size,
             model == 3 ? Palette::kRubber : Palette::kDarkMetal,
             eng::math::euler(model == 1 ? -10.0f : 0.0f, 0.0f, 0.0f));
    return b.build("RifleMagazine" + std::to_string(model));
}

eng::MeshPtr flashMesh() {
    eng::MeshBuilder b;
    shape(b, PrimitiveShape::Cone, {0.0f, 0.0f, 0.1f}, {0.1f, 0.2f, 0.1f}, Palette::kMuzzleFlash,
          kAlongZ);
    shape(b, PrimitiveShape::Sphere, {0.0f, 0.0f, 0.02f}, Vec3(0.08f), eng::kColorWhite);
    return b.build("RifleMuzzleFlash");
}

struct RifleMeshes {
    eng::MeshPtr body, bolt, magazine;
};

// The first call builds the meshes of all the models, whichever one is asked for; later calls only
// index the array. The static is set up once even if threads race, and the reference stays valid
// until the program ends.
const RifleMeshes& meshes(int model) {
    static const std::array<RifleMeshes, kRifleModels> all = [] {
        eng::MeshPtr (*const bodies[kRifleModels])() = {hunterBody, marksmanBody, rangerBody,
                                                        falconBody, longshotBody};
        std::array<RifleMeshes, kRifleModels> m;
        for (int i = 0; i < kRifleModels; ++i)
            m[static_cast<std::size_t>(i)] = {bodies[i](), boltMesh(i), magazineMesh(i)};
        return m;
    }();
    return all[static_cast<std::size_t>(model)];
}

} // namespace

namespace rifledesign {

// Does no range check: pass a number that has been through `checkedModel`, or the read goes past
// the table.
const Design& design(int model) {
    return kDesigns[model];
}

// A bad number is logged on each call, not just the first, so 5 passed twice writes two lines and
// gives model 0 both times.
int checkedModel(int model, const char* what) {
    if (model >= 0 && model < kRifleModels) return model;
    eng::Log::error(std::string(what) + ": no rifle model " + std::to_string(model) +
                    "; model 0 is used");
    return 0;
}

} // namespace rifledesign

const RifleLook& rifleLook(int model) {
    return kLooks[rifledesign::checkedModel(model, "Rifle look")];
}

namespace models {

RifleBuild rifle(eng::GameObject& root, int model) {
    model = rifledesign::checkedModel(model, "Rifle model");
    const RifleMeshes& m = meshes(model);
    const rifledesign::Design& d = rifledesign::design(model);
    static const eng::MeshPtr flash = flashMesh();
    RifleBuild p;
    p.kick = &pieces::pivot(root, "Kick", Vec3(0.0f));
    p.body = &pieces::part(*p.kick, "Body", Vec3(0.0f), m.body);
    p.bolt = &pieces::part(*p.kick, "Bolt", d.boltRest, m.bolt);
    p.magazine = &pieces::part(*p.kick, "Magazine", d.magRest, m.magazine);
    p.shellPort = &pieces::pivot(*p.kick, "ShellPort", d.shellPort);
    p.muzzle = &pieces::pivot(*p.kick, "Muzzle", d.muzzle);
    p.muzzleFlash = &pieces::part(*p.muzzle, "MuzzleFlash", Vec3(0.0f), flash);
    p.muzzleFlash->getComponent<eng::MeshRenderer>()->lit = false;
    p.muzzleFlash->setActive(false);
    return p;
}

} // namespace models
} // namespace content
