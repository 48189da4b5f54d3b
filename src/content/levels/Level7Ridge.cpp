// Level 7: Ridge. At dusk, from a rock outcrop, the player faces a long ridge. Three sentries
// hold its foot among rocks and dead trees while eight soldiers come down from it at a run on
// two paths, one after another; the light is failing and the fog closes in.

#include "LevelEnemies.h"
#include "LevelScenery.h"
#include "Levels.h"
#include "content/scenes/PlayerRig.h"
#include "levelplay/Palette.h"

namespace content::levels {
namespace {

// Keep the sandbags in step with the sentries placed in buildRidge: each man stands 3 units behind
// his bags, the first at z 149 behind bags at 146.
void buildRidgeLine(LevelBuild& level) {
    addRidge(level, {0.0f, 0.0f, 215.0f}, 0.0f, 260.0f, 24.0f, 60.0f, 71u);
    addRidge(level, {-150.0f, 0.0f, 170.0f}, 35.0f, 120.0f, 18.0f, 50.0f, 72u);
    addRidge(level, {160.0f, 0.0f, 180.0f}, -30.0f, 120.0f, 20.0f, 50.0f, 73u);
    // The sentries' posts at the foot of the ridge.
    addSandbags(level, {-32.0f, 0.0f, 146.0f}, 10.0f, 4.0f);
    addRock(level, {-36.0f, 0.0f, 151.0f}, 0.0f, 2.6f, 1);
    addSandbags(level, {14.0f, 0.0f, 160.0f}, 0.0f, 4.0f);
    addHouse(level, {31.0f, 0.0f, 172.0f}, 10.0f, {8.0f, 3.0f, 6.0f}, true);
    addSandbags(level, {42.0f, 0.0f, 140.0f}, -15.0f, 4.0f);
    addRock(level, {47.0f, 0.0f, 146.0f}, 30.0f, 2.2f, 2);
    // Dead trees and rocks along the slopes.
    const eng::Vec3 trees[] = {{-60.0f, 0.0f, 160.0f}, {-46.0f, 0.0f, 178.0f},
                               {64.0f, 0.0f, 166.0f},  {-56.0f, 0.0f, 110.0f},
                               {58.0f, 0.0f, 104.0f},  {-70.0f, 0.0f, 80.0f},
                               {72.0f, 0.0f, 70.0f}};
    int n = 0;
    for (const eng::Vec3& p : trees) {
        // The whole row is of kind 2, with heights of 5, 6 and 7 in turn.
        addTree(level, p, 5.0f + static_cast<float>(n % 3), 2);
        ++n;
    }
    const eng::Vec3 rocks[] = {{-12.0f, 0.0f, 128.0f}, {12.0f, 0.0f, 100.0f},
                               {-60.0f, 0.0f, 132.0f}, {62.0f, 0.0f, 128.0f},
                               {0.0f, 0.0f, 76.0f},    {-24.0f, 0.0f, 40.0f},
                               {26.0f, 0.0f, 36.0f}};
    // The count starts again so that turn, size and kind follow the rocks' own order: rock 4 is
    // turned 200 degrees, 2.3 in size and of kind 1.
    n = 0;
    for (const eng::Vec3& p : rocks) {
        addRock(level, p, 50.0f * static_cast<float>(n), 1.8f + 0.5f * static_cast<float>(n % 3),
                n % 3);
        ++n;
    }
}

} // namespace

LevelBuild buildRidge(eng::Scene& scene) {
    LevelBuild level;
    level.root = &addLevelRoot(scene, 7, dusk());
    // The dry slope in the last light: lighter ground, so dark figures stand off it.
    level.tint = {eng::colorFromHex(0xd8b8a8), eng::colorFromHex(0xd0b8b0),
                  eng::colorFromHex(0xb8a890)};
    addGround(*level.root, {eng::colorFromHex(0xb9a070), eng::colorFromHex(0x98885a),
                            Palette::kRock, 130.0f, 7u, HillShape::Peaks});
    eng::GameObject& outcrop = addRidge(level, {0.0f, 0.0f, -5.0f}, 0.0f, 30.0f, 5.0f, 16.0f, 74u);
    const eng::Vec3 feet{0.0f, topOf(outcrop), 0.0f};
    const eng::Vec2 aim = aimAt(feet, {14.0f, 1.2f, 162.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);
    buildRidgeLine(level);

    addSentry(level, "RidgeSentry1", {-32.0f, 0.0f, 149.0f}, 170.0f);
    addSentry(level, "RidgeSentry2", {14.0f, 0.0f, 163.0f}, 185.0f);
    addSentry(level, "RidgeSentry3", {42.0f, 0.0f, 143.0f}, 200.0f);

    WalkerPlan walkers;
    walkers.spawn = {0.0f, 0.0f, 180.0f};
    walkers.path1 = {{{-18.0f, 0.0f, 172.0f},
                      {-22.0f, 0.0f, 146.0f},
                      {-28.0f, 0.0f, 116.0f},
                      {-36.0f, 0.0f, 90.0f},
                      {-14.0f, 0.0f, 62.0f},
                      {-6.0f, 0.0f, 40.0f}}};
    walkers.path2 = {{{16.0f, 0.0f, 172.0f},
                      {30.0f, 0.0f, 150.0f},
                      {30.0f, 0.0f, 118.0f},
                      {38.0f, 0.0f, 88.0f},
                      {16.0f, 0.0f, 62.0f},
                      {6.0f, 0.0f, 40.0f}}};
    walkers.speed = 4.5f;
    walkers.waves = false;
    walkers.count = 8;
    addWalkers(level, walkers);

    level.time = 64;
    level.intro = {{-35.0f, 30.0f, -40.0f}, {5.0f, 0.0f, 150.0f}, 7.0f};
    return level;
}

} // namespace content::levels
