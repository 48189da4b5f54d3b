// Level 8: Last stand. Everything at once: guards at the compound, a truck with riders on the
// road, soldiers coming down two paths and a helicopter dropping ten paratroopers.

#include "EnemyKit.h"
#include "Levels.h"
#include "content/assets/Palette.h"
#include "content/scenes/PlayerRig.h"

namespace content::levels {

LevelBuild buildLastStand(eng::Scene& scene) {
    LevelBuild level;
    level.root = &addLevelRoot(scene, 8, goldenHour());
    addGround(*level.root, {Palette::kSand, Palette::kDryGrass, Palette::kRock, 75.0f, 8u});
    const eng::Vec3 feet{0.0f, 0.0f, 0.0f};
    const eng::Vec2 aim = aimAt(feet, {0.0f, 1.2f, 150.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);

    addSentry(level, "CompoundGuard1", {-14.0f, 0.0f, 150.0f}, 180.0f);
    addSentry(level, "CompoundGuard2", {-8.0f, 0.0f, 154.0f}, 200.0f);
    addSentry(level, "CompoundGuard3", {20.0f, 0.0f, 168.0f}, 170.0f);

    TruckPlan truck;
    truck.start = {-130.0f, 0.0f, 112.0f};
    truck.circuit = {{{-70.0f, 0.0f, 112.0f},
                      {70.0f, 0.0f, 112.0f},
                      {70.0f, 0.0f, 196.0f},
                      {-70.0f, 0.0f, 196.0f}}};
    truck.riders = 2;
    addTruck(level, "Truck", truck);

    WalkerPlan walkers;
    walkers.spawn = {0.0f, 0.0f, 262.0f};
    walkers.path1 = {{{-30.0f, 0.0f, 232.0f},
                      {-56.0f, 0.0f, 186.0f},
                      {-46.0f, 0.0f, 140.0f},
                      {-50.0f, 0.0f, 96.0f},
                      {-24.0f, 0.0f, 66.0f},
                      {-8.0f, 0.0f, 42.0f}}};
    walkers.path2 = {{{30.0f, 0.0f, 232.0f},
                      {58.0f, 0.0f, 186.0f},
                      {48.0f, 0.0f, 140.0f},
                      {52.0f, 0.0f, 96.0f},
                      {24.0f, 0.0f, 66.0f},
                      {8.0f, 0.0f, 42.0f}}};
    walkers.speed = 2.8f;
    walkers.waves = false;
    walkers.count = 4;
    addWalkers(level, walkers);

    HelicopterPlan heli;
    heli.entry = {280.0f, 55.0f, 330.0f};
    heli.route = {{{45.0f, 42.0f, 170.0f},
                   {0.0f, 42.0f, 188.0f},
                   {-45.0f, 42.0f, 164.0f},
                   {-280.0f, 75.0f, 340.0f}}};
    heli.landings = {{{52.0f, 0.0f, 150.0f},
                      {38.0f, 0.0f, 140.0f},
                      {12.0f, 0.0f, 176.0f},
                      {-2.0f, 0.0f, 168.0f},
                      {-16.0f, 0.0f, 178.0f},
                      {6.0f, 0.0f, 138.0f},
                      {-30.0f, 0.0f, 150.0f},
                      {-44.0f, 0.0f, 140.0f},
                      {-58.0f, 0.0f, 156.0f},
                      {-36.0f, 0.0f, 128.0f}}};
    addHelicopter(level, heli);

    level.time = 300;
    level.intro = {{0.0f, 36.0f, -55.0f}, {0.0f, 10.0f, 160.0f}, 8.0f};
    return level;
}

} // namespace content::levels
