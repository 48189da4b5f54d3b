// Level 6: Depot. From the roof of a warehouse outside the fence the player overlooks a supply
// depot: guards stand in pairs among the crate stacks and by the sheds, and by the fuel drums,
// while a supply truck pulls in through the gate and halts short of the sheds.

#include "LevelDressing.h"
#include "LevelEnemies.h"
#include "LevelScenery.h"
#include "Levels.h"
#include "content/scenes/PlayerRig.h"
#include "levelplay/Palette.h"

namespace content::levels {
namespace {

const GroundLook kGround{
    eng::colorFromHex(0xc4ad86), Palette::kConcrete, Palette::kRock, 50.0f, 6u, HillShape::Mesas};

void buildDepot(LevelBuild& level) {
    // Perimeter with the gate in the west wall where the truck comes in.
    addWall(level, {0.0f, 0.0f, 104.0f}, 0.0f, 110.0f, 2.4f);
    addWall(level, {55.0f, 0.0f, 152.0f}, 90.0f, 96.0f, 2.4f);
    addWall(level, {0.0f, 0.0f, 214.0f}, 0.0f, 110.0f, 2.4f);
    addWall(level, {-55.0f, 0.0f, 136.0f}, 90.0f, 64.0f, 2.4f);
    addWall(level, {-55.0f, 0.0f, 208.0f}, 90.0f, 12.0f, 2.4f);
    addRoad(level, {-140.0f, 0.0f, 205.0f}, {-62.0f, 0.0f, 200.0f}, 7.0f);
    const eng::Vec3 west{-330.0f, 0.0f, 220.0f};
    addRoadIntoDistance(level, {-140.0f, 0.0f, 205.0f}, west, groundTint(kGround, west.x, west.z));
    addRoad(level, {-62.0f, 0.0f, 200.0f}, {14.0f, 0.0f, 170.0f}, 7.0f);
    // Sheds and the office.
    addHouse(level, {10.0f, 0.0f, 162.0f}, 0.0f, {14.0f, 4.5f, 8.0f}, true);
    addHouse(level, {-20.0f, 0.0f, 196.0f}, 0.0f, {12.0f, 4.0f, 9.0f}, true);
    addHouse(level, {38.0f, 0.0f, 196.0f}, 0.0f, {10.0f, 3.6f, 8.0f});
    // Crate stacks round the first two guards.
    const eng::Vec3 stacks[] = {{-29.0f, 0.0f, 116.0f}, {-21.0f, 0.0f, 117.0f},
                                {-30.0f, 0.0f, 124.0f}, {-12.0f, 0.0f, 132.0f},
                                {-20.0f, 0.0f, 140.0f}, {-13.0f, 0.0f, 141.0f},
                                {-36.0f, 0.0f, 150.0f}, {-2.0f, 0.0f, 124.0f}};
    int n = 0;
    for (const eng::Vec3& p : stacks) {
        addCrate(level, p, 15.0f * static_cast<float>(n), 1.6f, n % 2 == 0);
        addCrate(level, p + eng::Vec3(1.7f, 0.0f, 0.2f), 5.0f, 1.4f, n % 3 == 0);
        ++n;
    }
    // Fuel drums by the tank guards.
    for (int i = 0; i < 6; ++i) {
        addBarrel(level,
                  {26.0f + 1.1f * static_cast<float>(i % 3), 0.0f,
                   120.0f + 1.1f * static_cast<float>(i / 3)},
                  i % 2);
        addBarrel(level,
                  {40.0f + 1.1f * static_cast<float>(i % 3), 0.0f,
                   166.0f + 1.1f * static_cast<float>(i / 3)},
                  (i + 1) % 2);
    }
    addTower(level, {50.0f, 0.0f, 110.0f}, 220.0f, 6.0f);
}

void buildSurroundings(LevelBuild& level) {
    addRidge(level, {20.0f, 0.0f, 300.0f}, 5.0f, 280.0f, 28.0f, 70.0f, 61u);
    addRidge(level, {180.0f, 0.0f, 110.0f}, -75.0f, 160.0f, 20.0f, 60.0f, 62u);
    const eng::Vec3 trees[] = {{-76.0f, 0.0f, 150.0f}, {-84.0f, 0.0f, 120.0f},
                               {76.0f, 0.0f, 130.0f},  {80.0f, 0.0f, 176.0f},
                               {-30.0f, 0.0f, 236.0f}, {24.0f, 0.0f, 240.0f}};
    int n = 0;
    for (const eng::Vec3& p : trees) {
        addTree(level, p, 6.0f + static_cast<float>(n % 2), 0);
        ++n;
    }
    addRock(level, {-18.0f, 0.0f, 50.0f}, 30.0f, 2.4f, 1);
    addRock(level, {22.0f, 0.0f, 60.0f}, 70.0f, 2.0f, 0);
    // The fuel farm off the depot's east side and the yard's concrete.
    const eng::Vec4 tank = eng::colorFromHex(0xc8c2b4);
    addTank(level, {96.0f, 0.0f, 132.0f}, 7.0f, 9.0f, tank);
    addTank(level, {100.0f, 0.0f, 156.0f}, 6.0f, 8.0f, tank);
    addTank(level, {118.0f, 0.0f, 144.0f}, 8.0f, 10.0f, eng::colorFromHex(0x9aa08a));
    addTank(level, {-110.0f, 0.0f, 250.0f}, 9.0f, 12.0f, tank);
    addField(level, {0.0f, 0.0f, 159.0f}, 0.0f, {108.0f, 108.0f}, eng::colorFromHex(0xb3ab98));
    addPoles(level, {-140.0f, 0.0f, 226.0f}, {1.0f, 0.0f, 0.0f}, 9, 36.0f, 10.0f);
}

} // namespace

LevelBuild buildDepot(eng::Scene& scene) {
    LevelBuild level;
    level.root = &addLevelRoot(scene, 6, dustyAfternoon());
    level.tint = {eng::colorFromHex(0xe8d4b4), eng::colorFromHex(0xe8dcc8),
                  eng::colorFromHex(0xd8d0a0)};
    addGround(*level.root, kGround);
    eng::GameObject& perch = addHouse(level, {0.0f, 0.0f, -2.0f}, 0.0f, {8.0f, 7.0f, 7.0f}, true);
    const eng::Vec3 feet{0.0f, topOf(perch), 0.0f};
    const eng::Vec2 aim = aimAt(feet, {-20.0f, 1.2f, 128.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);
    buildDepot(level);
    buildSurroundings(level);

    // The crate and shed guards stand in pairs, near enough to open fire together.
    addSentry(level, "CrateGuard1", {-25.0f, 0.0f, 120.0f}, 175.0f);
    addSentry(level, "CrateGuard2", {-19.0f, 0.0f, 128.0f}, 150.0f);
    addSentry(level, "ShedGuard", {10.0f, 0.0f, 154.0f}, 190.0f);
    addSentry(level, "ShedGuard2", {18.0f, 0.0f, 155.0f}, 200.0f);
    addSentry(level, "TankGuard1", {30.0f, 0.0f, 126.0f}, 220.0f);
    addSentry(level, "TankGuard2", {36.0f, 0.0f, 162.0f}, 200.0f);

    TruckPlan supply;
    supply.start = {-125.0f, 0.0f, 205.0f};
    // It halts on the road short of the sheds, where the roof does not hide it.
    supply.circuit = {{{-62.0f, 0.0f, 200.0f},
                       {-36.0f, 0.0f, 190.0f},
                       {-18.0f, 0.0f, 183.0f},
                       {-4.0f, 0.0f, 175.0f}}};
    supply.riders = 1;
    supply.stopAtEnd = true;
    supply.speed = 5.0f;
    addTruck(level, "SupplyTruck", supply);

    level.time = 47;
    level.intro = {{30.0f, 28.0f, -40.0f}, {0.0f, 0.0f, 150.0f}, 7.0f};
    return level;
}

} // namespace content::levels
