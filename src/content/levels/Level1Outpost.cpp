// Level 1: Outpost. From a rocky knoll the player looks down on a walled outpost. Four guards
// stand in two pairs, at the gate and by the barracks; each pair stands close enough that a
// shot at one sets the other firing, so the level teaches the scope, the breath and a quick
// second shot.

#include "LevelDressing.h"
#include "LevelEnemies.h"
#include "LevelScenery.h"
#include "Levels.h"
#include "content/scenes/PlayerRig.h"
#include "levelplay/Palette.h"

#include <cmath>

namespace content::levels {
namespace {

void buildCompound(LevelBuild& level) {
    // The front wall with its gate, the side walls, the back wall.
    addWall(level, {-20.0f, 0.0f, 110.0f}, 0.0f, 22.0f);
    addWall(level, {22.0f, 0.0f, 110.0f}, 0.0f, 36.0f);
    addWall(level, {-31.0f, 0.0f, 138.0f}, 90.0f, 56.0f);
    addWall(level, {40.0f, 0.0f, 138.0f}, 90.0f, 56.0f);
    addWall(level, {4.5f, 0.0f, 166.0f}, 0.0f, 71.0f);
    addSandbags(level, {-3.0f, 0.0f, 106.0f}, 0.0f, 5.0f);
    addSandbags(level, {-9.5f, 0.0f, 104.5f}, 30.0f, 3.0f);
    addTower(level, {36.0f, 0.0f, 114.0f}, 200.0f, 6.0f);

    // Barracks behind the yard pair, the command post on the left, stores on the right.
    addHouse(level, {18.0f, 0.0f, 158.0f}, 0.0f, {16.0f, 4.0f, 7.0f});
    addHouse(level, {-19.0f, 0.0f, 142.0f}, 90.0f, {9.0f, 3.4f, 8.0f}, true);
    addCrate(level, {31.0f, 0.0f, 152.0f}, 10.0f, 1.3f, true);
    addCrate(level, {32.6f, 0.0f, 150.2f}, -5.0f, 1.1f);
    addCrate(level, {29.5f, 0.0f, 154.0f}, 30.0f, 1.0f);
    addBarrel(level, {-12.5f, 0.0f, 136.0f});
    addBarrel(level, {-12.0f, 0.0f, 137.2f}, 1);
    addBarrel(level, {-13.4f, 0.0f, 137.0f});
    addRoad(level, {-2.0f, 0.0f, 60.0f}, {-2.0f, 0.0f, 150.0f}, 6.0f);
    addRoad(level, {-2.0f, 0.0f, 60.0f}, {-60.0f, 0.0f, 20.0f}, 6.0f);
}

void buildSurroundings(LevelBuild& level) {
    addRidge(level, {0.0f, 0.0f, 300.0f}, 0.0f, 260.0f, 30.0f, 70.0f, 11u);
    addRidge(level, {-170.0f, 0.0f, 180.0f}, 75.0f, 160.0f, 22.0f, 60.0f, 12u);
    addRidge(level, {180.0f, 0.0f, 200.0f}, -70.0f, 150.0f, 18.0f, 50.0f, 13u);
    const eng::Vec3 pines[] = {{-40.0f, 0.0f, 180.0f}, {-26.0f, 0.0f, 186.0f},
                               {-8.0f, 0.0f, 182.0f},  {12.0f, 0.0f, 190.0f},
                               {30.0f, 0.0f, 184.0f},  {52.0f, 0.0f, 178.0f},
                               {62.0f, 0.0f, 150.0f},  {-50.0f, 0.0f, 150.0f}};
    float h = 7.0f;
    for (const eng::Vec3& p : pines) {
        addTree(level, p, h, 0);
        h = h > 9.0f ? 6.5f : h + 1.1f;
    }
    addTree(level, {-45.0f, 0.0f, 95.0f}, 6.0f, 1);
    addTree(level, {55.0f, 0.0f, 100.0f}, 5.5f, 1);
    addTree(level, {26.0f, 0.0f, 70.0f}, 4.5f, 2);
    addRock(level, {-14.0f, 0.0f, 34.0f}, 20.0f, 2.5f, 0);
    addRock(level, {18.0f, 0.0f, 48.0f}, 70.0f, 3.0f, 1);
    addRock(level, {-28.0f, 0.0f, 72.0f}, 10.0f, 2.0f, 2);
    addRock(level, {40.0f, 0.0f, 84.0f}, 45.0f, 1.6f, 0);
    // Desert: red rock towers far past the ridge, dry scrub off the road.
    const eng::Vec4 redRock = eng::colorFromHex(0xb8775a);
    addMesa(level, {-230.0f, 0.0f, 420.0f}, 46.0f, 70.0f, redRock);
    addMesa(level, {-120.0f, 0.0f, 470.0f}, 30.0f, 95.0f, redRock);
    addMesa(level, {150.0f, 0.0f, 440.0f}, 60.0f, 58.0f, redRock);
    addMesa(level, {290.0f, 0.0f, 380.0f}, 36.0f, 84.0f, redRock);
    const eng::Vec3 scrub[] = {{-24.0f, 0.0f, 52.0f}, {-40.0f, 0.0f, 64.0f},  {30.0f, 0.0f, 60.0f},
                               {48.0f, 0.0f, 72.0f},  {-52.0f, 0.0f, 110.0f}, {60.0f, 0.0f, 124.0f},
                               {-8.0f, 0.0f, 44.0f},  {14.0f, 0.0f, 82.0f}};
    for (const eng::Vec3& p : scrub)
        addScrub(level, p, 1.2f + 0.1f * std::fmod(p.z, 5.0f), Palette::kDryGrass);
}

} // namespace

LevelBuild buildOutpost(eng::Scene& scene) {
    LevelBuild level;
    // Late afternoon from the right: long shadows across the yard towards the player's left.
    eng::EnvironmentSettings air = goldenHour();
    air.sunDirection = {-0.8f, -0.32f, 0.35f};
    level.root = &addLevelRoot(scene, 1, air);
    level.tint.ridge = eng::colorFromHex(0xf4dcc0);
    addGround(*level.root, {Palette::kSand, eng::colorFromHex(0xc9a977), Palette::kRock, 55.0f, 1u,
                            HillShape::Dunes});

    // The knoll the player lies on, near enough to the outpost for a first mission.
    eng::GameObject& knoll = addRidge(level, {0.0f, 0.0f, 28.0f}, 0.0f, 34.0f, 5.0f, 18.0f, 3u);
    const eng::Vec3 feet{0.0f, topOf(knoll), 30.0f};
    const eng::Vec2 aim = aimAt(feet, {-3.0f, 1.2f, 120.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);
    buildCompound(level);
    buildSurroundings(level);

    addSentry(level, "GateGuard1", {-5.0f, 0.0f, 116.0f}, 180.0f);
    addSentry(level, "GateGuard2", {-1.0f, 0.0f, 119.0f}, 200.0f);
    addSentry(level, "YardGuard1", {22.0f, 0.0f, 150.0f}, 160.0f);
    addSentry(level, "YardGuard2", {27.0f, 0.0f, 146.0f}, 215.0f);

    level.time = 120;
    level.intro = {{-34.0f, 30.0f, -48.0f}, {8.0f, 0.0f, 135.0f}, 7.0f};
    return level;
}

} // namespace content::levels
