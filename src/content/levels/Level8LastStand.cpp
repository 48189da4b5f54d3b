// Level 8: Last stand. From the roof of the last post the player faces everything at once:
// guards at their compound, a truck with riders on the road round it, soldiers coming down two
// paths and a helicopter dropping ten paratroopers.

#include "LevelDressing.h"
#include "LevelEnemies.h"
#include "LevelScenery.h"
#include "Levels.h"
#include "content/scenes/PlayerRig.h"
#include "levelplay/Palette.h"

namespace content::levels {
namespace {

// One rectangle serves both the road pieces and the truck's circuit, so the two stay together when
// a corner moves.
const Circuit kRoad{
    {{-70.0f, 0.0f, 112.0f}, {70.0f, 0.0f, 112.0f}, {70.0f, 0.0f, 196.0f}, {-70.0f, 0.0f, 196.0f}}};

void buildCompound(LevelBuild& level) {
    // The remainder closes the ring: at i = 3 the last corner joins corner 0.
    for (int i = 0; i < 4; ++i)
        addRoad(level, kRoad[static_cast<std::size_t>(i)],
                kRoad[static_cast<std::size_t>((i + 1) % 4)]);
    // The truck starts on this approach, at x = -130, and meets the ring at its first corner.
    addRoad(level, {-150.0f, 0.0f, 112.0f}, kRoad[0]);
    addWall(level, {-26.0f, 0.0f, 140.0f}, 0.0f, 20.0f);
    // The front has an opening from x = -16 to 8 between the two walls, where the first two guards
    // stand behind sandbags. The side walls run from z 140 to 180 and the back stays open.
    addWall(level, {22.0f, 0.0f, 140.0f}, 0.0f, 28.0f);
    addWall(level, {-36.0f, 0.0f, 160.0f}, 90.0f, 40.0f);
    addWall(level, {36.0f, 0.0f, 160.0f}, 90.0f, 40.0f);
    addHouse(level, {-16.0f, 0.0f, 170.0f}, 0.0f, {14.0f, 4.0f, 8.0f});
    addHouse(level, {20.0f, 0.0f, 176.0f}, 0.0f, {10.0f, 4.5f, 8.0f}, true);
    addSandbags(level, {-11.0f, 0.0f, 146.0f}, 0.0f, 6.0f);
    addSandbags(level, {20.0f, 0.0f, 164.0f}, 0.0f, 5.0f);
    addCrate(level, {4.0f, 0.0f, 156.0f}, 20.0f, 1.3f, true);
    addBarrel(level, {-28.0f, 0.0f, 150.0f});
    addBarrel(level, {-29.0f, 0.0f, 151.1f}, 1);
    addTower(level, {30.0f, 0.0f, 146.0f}, 200.0f, 5.0f);
    // The player's own line.
    addSandbags(level, {-14.0f, 0.0f, 30.0f}, 0.0f, 12.0f);
    // Both walker paths end at z = 44, 14 units in front of this line.
    addSandbags(level, {14.0f, 0.0f, 30.0f}, 0.0f, 12.0f);
}

void buildSurroundings(LevelBuild& level) {
    addRidge(level, {0.0f, 0.0f, 330.0f}, 0.0f, 320.0f, 34.0f, 90.0f, 81u);
    addRidge(level, {-200.0f, 0.0f, 170.0f}, 80.0f, 200.0f, 26.0f, 60.0f, 82u);
    addRidge(level, {200.0f, 0.0f, 170.0f}, -80.0f, 200.0f, 26.0f, 60.0f, 83u);
    const eng::Vec3 trees[] = {{-90.0f, 0.0f, 150.0f}, {90.0f, 0.0f, 150.0f},
                               {-84.0f, 0.0f, 220.0f}, {84.0f, 0.0f, 226.0f},
                               {-10.0f, 0.0f, 230.0f}, {12.0f, 0.0f, 236.0f}};
    int n = 0;
    for (const eng::Vec3& p : trees) {
        // Height cycles in threes and kind in twos, so the six trees are six different pairs.
        addTree(level, p, 6.0f + static_cast<float>(n % 3), n % 2);
        ++n;
    }
    const eng::Vec3 rocks[] = {{-64.0f, 0.0f, 160.0f},
                               {64.0f, 0.0f, 164.0f},
                               {-70.0f, 0.0f, 72.0f},
                               {34.0f, 0.0f, 84.0f},
                               {0.0f, 0.0f, 70.0f}};
    n = 0;
    for (const eng::Vec3& p : rocks) {
        // Rocks 0 and 3 share size 2.0 and kind 0; the turn of 40 degrees per rock, 0 against 120
        // here, tells them apart.
        addRock(level, p, 40.0f * static_cast<float>(n), 2.0f + 0.4f * static_cast<float>(n % 3),
                n % 3);
        ++n;
    }
}

} // namespace

LevelBuild buildLastStand(eng::Scene& scene) {
    LevelBuild level;
    level.root = &addLevelRoot(scene, 8, stormySunset());
    level.tint = {eng::colorFromHex(0xe0c0b0), eng::colorFromHex(0xe0c8c0),
                  eng::colorFromHex(0xc8c0a0)};
    addGround(*level.root, {eng::colorFromHex(0xcdb28a), eng::colorFromHex(0xa89a6a),
                            Palette::kRock, 75.0f, 8u, HillShape::Mesas});
    // Scorched ground round the post and the wrecked line beyond the compound.
    addField(level, {-40.0f, 0.0f, 90.0f}, 20.0f, {18.0f, 14.0f}, eng::colorFromHex(0x6a5a4a));
    addField(level, {46.0f, 0.0f, 76.0f}, -30.0f, {14.0f, 12.0f}, eng::colorFromHex(0x6a5a4a));
    addPoles(level, {-150.0f, 0.0f, 278.0f}, {1.0f, 0.0f, 0.0f}, 10, 34.0f, 9.0f);
    eng::GameObject& post = addHouse(level, {0.0f, 0.0f, -3.0f}, 0.0f, {10.0f, 4.0f, 9.0f}, true);
    const eng::Vec3 feet{0.0f, topOf(post), 0.0f};
    const eng::Vec2 aim = aimAt(feet, {0.0f, 1.2f, 150.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);
    buildCompound(level);
    buildSurroundings(level);

    addSentry(level, "CompoundGuard1", {-14.0f, 0.0f, 150.0f}, 180.0f);
    addSentry(level, "CompoundGuard2", {-8.0f, 0.0f, 152.0f}, 200.0f);
    addSentry(level, "CompoundGuard3", {20.0f, 0.0f, 167.0f}, 170.0f);

    TruckPlan truck;
    truck.start = {-130.0f, 0.0f, 112.0f};
    truck.circuit = kRoad;
    truck.riders = 2;
    addTruck(level, "Truck", truck);

    WalkerPlan walkers;
    walkers.spawn = {0.0f, 0.0f, 262.0f};
    walkers.path1 = {{{-30.0f, 0.0f, 232.0f},
                      {-52.0f, 0.0f, 186.0f},
                      {-48.0f, 0.0f, 140.0f},
                      {-50.0f, 0.0f, 96.0f},
                      {-24.0f, 0.0f, 66.0f},
                      {-8.0f, 0.0f, 44.0f}}};
    walkers.path2 = {{{30.0f, 0.0f, 232.0f},
                      {54.0f, 0.0f, 186.0f},
                      {50.0f, 0.0f, 140.0f},
                      {52.0f, 0.0f, 96.0f},
                      {24.0f, 0.0f, 66.0f},
                      {8.0f, 0.0f, 44.0f}}};
    walkers.speed = 2.8f;
    walkers.waves = false;
    walkers.count = 4;
    addWalkers(level, walkers);

    HelicopterPlan heli;
    // It comes in late, once the ground has been dealt with.
    heli.entry = {420.0f, 60.0f, 430.0f};
    heli.route = {{{45.0f, 42.0f, 176.0f},
                   {0.0f, 42.0f, 192.0f},
                   {-45.0f, 42.0f, 170.0f},
                   {-280.0f, 75.0f, 340.0f}}};
    heli.landings = {{{52.0f, 0.0f, 150.0f},
                      {46.0f, 0.0f, 128.0f},
                      {12.0f, 0.0f, 126.0f},
                      {-2.0f, 0.0f, 130.0f},
                      {-16.0f, 0.0f, 126.0f},
                      {6.0f, 0.0f, 200.0f},
                      {-40.0f, 0.0f, 204.0f},
                      {-44.0f, 0.0f, 128.0f},
                      {-58.0f, 0.0f, 150.0f},
                      {-52.0f, 0.0f, 176.0f}}};
    addHelicopter(level, heli);

    level.time = 110;
    level.intro = {{0.0f, 36.0f, -55.0f}, {0.0f, 10.0f, 160.0f}, 8.0f};
    return level;
}

} // namespace content::levels
