// Level 6: Depot. Guards stand among the crate stacks of a supply depot while a supply truck
// pulls in through the gate and halts by the sheds.

#include "EnemyKit.h"
#include "Levels.h"
#include "content/assets/Palette.h"
#include "content/scenes/PlayerRig.h"

namespace content::levels {

LevelBuild buildDepot(eng::Scene& scene) {
    LevelBuild level;
    level.root = &addLevelRoot(scene, 6, goldenHour());
    addGround(*level.root, {Palette::kSand, Palette::kConcrete, Palette::kRock, 50.0f, 6u});
    const eng::Vec3 feet{0.0f, 0.0f, 0.0f};
    const eng::Vec2 aim = aimAt(feet, {-20.0f, 1.2f, 128.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);

    addSentry(level, "CrateGuard1", {-25.0f, 0.0f, 120.0f}, 175.0f);
    addSentry(level, "CrateGuard2", {-16.0f, 0.0f, 136.0f}, 150.0f);
    addSentry(level, "ShedGuard", {10.0f, 0.0f, 152.0f}, 190.0f);
    addSentry(level, "TankGuard1", {30.0f, 0.0f, 126.0f}, 220.0f);
    addSentry(level, "TankGuard2", {36.0f, 0.0f, 162.0f}, 200.0f);

    TruckPlan supply;
    supply.start = {-125.0f, 0.0f, 205.0f};
    supply.circuit = {{{-62.0f, 0.0f, 200.0f},
                       {-24.0f, 0.0f, 186.0f},
                       {-4.0f, 0.0f, 174.0f},
                       {14.0f, 0.0f, 170.0f}}};
    supply.riders = 1;
    supply.stopAtEnd = true;
    supply.speed = 5.0f;
    addTruck(level, "SupplyTruck", supply);

    level.time = 200;
    level.intro = {{30.0f, 28.0f, -40.0f}, {0.0f, 0.0f, 150.0f}, 7.0f};
    return level;
}

} // namespace content::levels
