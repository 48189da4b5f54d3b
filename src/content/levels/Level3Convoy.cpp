// Level 3: Convoy. From a hillside the player watches a loop road below. Two trucks with a rider
// each drive it past a road block held by two guards; the intro sets the trucks rolling. A hit
// rider speeds his truck up; a dead one stops it. The convoy must be stopped before it is through,
// so the time is short.

#include "LevelDressing.h"
#include "LevelEnemies.h"
#include "LevelScenery.h"
#include "Levels.h"
#include "content/scenes/PlayerRig.h"
#include "levelplay/Palette.h"

namespace content::levels {
namespace {

const Circuit kLoop{
    {{-60.0f, 0.0f, 120.0f}, {60.0f, 0.0f, 120.0f}, {60.0f, 0.0f, 172.0f}, {-60.0f, 0.0f, 172.0f}}};

void buildRoad(LevelBuild& level) {
    for (int i = 0; i < 4; ++i)
        addRoad(level, kLoop[static_cast<std::size_t>(i)],
                kLoop[static_cast<std::size_t>((i + 1) % 4)]);
    addRoad(level, {-140.0f, 0.0f, 120.0f}, kLoop[0]);
    // The road block by the near side.
    addSandbags(level, {10.0f, 0.0f, 106.0f}, 0.0f, 6.0f);
    addSandbags(level, {4.0f, 0.0f, 108.0f}, 60.0f, 3.0f);
    addBarrel(level, {17.0f, 0.0f, 108.0f});
    addBarrel(level, {17.8f, 0.0f, 109.1f}, 1);
    addCrate(level, {1.0f, 0.0f, 112.0f}, 20.0f, 1.2f);
    // Inside the loop: a fuel store and a shed, with rocks round them.
    addHouse(level, {-20.0f, 0.0f, 146.0f}, 0.0f, {10.0f, 3.6f, 8.0f}, true);
    addHouse(level, {24.0f, 0.0f, 148.0f}, 0.0f, {8.0f, 3.2f, 7.0f});
    for (int i = 0; i < 4; ++i)
        addBarrel(level, {-8.0f + 1.2f * static_cast<float>(i), 0.0f, 150.0f}, i % 2);
    addRock(level, {42.0f, 0.0f, 140.0f}, 20.0f, 2.5f, 1);
    addRock(level, {-42.0f, 0.0f, 138.0f}, 50.0f, 2.0f, 2);
}

void buildSurroundings(LevelBuild& level) {
    addRidge(level, {0.0f, 0.0f, 280.0f}, 0.0f, 280.0f, 34.0f, 80.0f, 31u);
    addRidge(level, {-160.0f, 0.0f, 60.0f}, 60.0f, 120.0f, 16.0f, 50.0f, 32u);
    const eng::Vec3 trees[] = {{-80.0f, 0.0f, 196.0f}, {-40.0f, 0.0f, 200.0f},
                               {0.0f, 0.0f, 204.0f},   {36.0f, 0.0f, 198.0f},
                               {80.0f, 0.0f, 192.0f},  {88.0f, 0.0f, 130.0f},
                               {-88.0f, 0.0f, 150.0f}};
    int n = 0;
    for (const eng::Vec3& p : trees) {
        addTree(level, p, 6.0f + static_cast<float>(n % 3), n % 3 == 0 ? 1 : 0);
        ++n;
    }
    addRock(level, {-20.0f, 0.0f, 60.0f}, 15.0f, 3.0f, 0);
    addRock(level, {30.0f, 0.0f, 80.0f}, 60.0f, 2.4f, 1);
    // The river the road crosses behind the loop, and its bridge's piers.
    addRiver(level, {-320.0f, 0.0f, 236.0f}, {320.0f, 0.0f, 214.0f}, 16.0f);
    addField(level, {-140.0f, 0.0f, 120.0f}, 90.0f, {4.0f, 30.0f}, eng::colorFromHex(0x8a7a62));
    for (float x : {-110.0f, -96.0f, 96.0f, 120.0f})
        addScrub(level, {x, 0.0f, 228.0f - x * 0.03f}, 3.5f, eng::colorFromHex(0x5f7a3a));
}

} // namespace

LevelBuild buildConvoy(eng::Scene& scene) {
    LevelBuild level;
    level.root = &addLevelRoot(scene, 3, noon());
    level.tint = {eng::colorFromHex(0xf0c0a0), eng::colorFromHex(0xf4c8b0), eng::kColorWhite};
    addGround(*level.root, {eng::colorFromHex(0xc49a72), eng::colorFromHex(0xb08866),
                            eng::colorFromHex(0xa0644a), 85.0f, 3u, HillShape::Peaks});
    eng::GameObject& hill = addRidge(level, {0.0f, 0.0f, -6.0f}, 0.0f, 44.0f, 8.0f, 20.0f, 33u);
    const eng::Vec3 feet{0.0f, topOf(hill), 0.0f};
    const eng::Vec2 aim = aimAt(feet, {-40.0f, 1.5f, 122.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);
    buildRoad(level);
    buildSurroundings(level);

    addTruck(level, "Truck1", {{-95.0f, 0.0f, 120.0f}, kLoop, 1, false, 5.0f});
    addTruck(level, "Truck2", {{-122.0f, 0.0f, 120.0f}, kLoop, 1, false, 5.0f});
    // The block's guards stand far enough apart that a shot at one leaves the other quiet.
    addSentry(level, "BlockGuard1", {2.0f, 0.0f, 110.0f}, 190.0f);
    addSentry(level, "BlockGuard2", {16.0f, 0.0f, 111.0f}, 165.0f);

    level.time = 52;
    level.intro = {{-45.0f, 34.0f, -40.0f}, {0.0f, 0.0f, 145.0f}, 7.5f};
    return level;
}

} // namespace content::levels
