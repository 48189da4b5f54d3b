// Level 4: Border. From the roof of a border post the player covers a fence line with two gaps.
// Soldiers cross in growing waves and come down one of two paths towards the post; the first
// to reach the end of his path gets through and ends the run.

#include "LevelDressing.h"
#include "LevelEnemies.h"
#include "LevelScenery.h"
#include "Levels.h"
#include "content/scenes/PlayerRig.h"
#include "levelplay/Palette.h"

namespace content::levels {
namespace {

void buildFence(LevelBuild& level) {
    // The fence runs along z = 205 with gaps where the paths cross (x near -48 and 48).
    addWall(level, {-88.0f, 0.0f, 205.0f}, 0.0f, 64.0f, 2.6f);
    addWall(level, {0.0f, 0.0f, 205.0f}, 0.0f, 80.0f, 2.6f);
    addWall(level, {88.0f, 0.0f, 205.0f}, 0.0f, 64.0f, 2.6f);
    addTower(level, {-62.0f, 0.0f, 212.0f}, 180.0f, 6.0f);
    addTower(level, {62.0f, 0.0f, 212.0f}, 180.0f, 6.0f);
    // The near line the walkers must not reach, with the post's own cover.
    addSandbags(level, {-16.0f, 0.0f, 36.0f}, 0.0f, 10.0f);
    addSandbags(level, {16.0f, 0.0f, 36.0f}, 0.0f, 10.0f);
    addCrate(level, {-24.0f, 0.0f, 30.0f}, 10.0f, 1.2f, true);
}

void buildCover(LevelBuild& level) {
    // Rocks and scrub along the paths: cover the walkers pass, not block.
    const eng::Vec3 rocks[] = {{-62.0f, 0.0f, 176.0f}, {-20.0f, 0.0f, 150.0f},
                               {-58.0f, 0.0f, 126.0f}, {-6.0f, 0.0f, 96.0f},
                               {62.0f, 0.0f, 172.0f},  {20.0f, 0.0f, 140.0f},
                               {60.0f, 0.0f, 122.0f},  {6.0f, 0.0f, 70.0f}};
    int n = 0;
    for (const eng::Vec3& p : rocks) {
        addRock(level, p, 40.0f * static_cast<float>(n), 2.0f + static_cast<float>(n % 3) * 0.6f,
                n % 3);
        ++n;
    }
    const eng::Vec3 trees[] = {
        {-80.0f, 0.0f, 150.0f}, {-70.0f, 0.0f, 90.0f}, {-28.0f, 0.0f, 186.0f},
        {30.0f, 0.0f, 184.0f},  {78.0f, 0.0f, 148.0f}, {72.0f, 0.0f, 86.0f},
        {-90.0f, 0.0f, 230.0f}, {90.0f, 0.0f, 236.0f}, {0.0f, 0.0f, 240.0f}};
    n = 0;
    for (const eng::Vec3& p : trees) {
        addTree(level, p, 5.5f + static_cast<float>(n % 3), n % 2 == 0 ? 0 : 2);
        ++n;
    }
    addRidge(level, {0.0f, 0.0f, 320.0f}, 0.0f, 300.0f, 30.0f, 80.0f, 41u);
    addRidge(level, {-200.0f, 0.0f, 140.0f}, 80.0f, 180.0f, 24.0f, 60.0f, 42u);
    addRidge(level, {200.0f, 0.0f, 140.0f}, -80.0f, 180.0f, 24.0f, 60.0f, 43u);
    // The border's power line, off to the sides of the paths.
    addPoles(level, {-110.0f, 0.0f, 60.0f}, {0.0f, 0.0f, 1.0f}, 7, 32.0f, 9.0f);
    addPoles(level, {112.0f, 0.0f, 70.0f}, {0.0f, 0.0f, 1.0f}, 6, 34.0f, 9.0f);
    for (int i = 0; i < 12; ++i)
        addScrub(level,
                 {(i % 2 == 0 ? -1.0f : 1.0f) * (96.0f + 7.0f * static_cast<float>(i % 3)), 0.0f,
                  40.0f + 18.0f * static_cast<float>(i)},
                 2.0f, eng::colorFromHex(0x5c6a44));
}

} // namespace

LevelBuild buildBorder(eng::Scene& scene) {
    LevelBuild level;
    level.root = &addLevelRoot(scene, 4, overcast());
    level.tint = {eng::colorFromHex(0xc8d8c8), eng::colorFromHex(0xd0d4d8),
                  eng::colorFromHex(0xb8c8b0)};
    addGround(*level.root, {eng::colorFromHex(0x8e9a62), eng::colorFromHex(0x6f7c4c),
                            eng::colorFromHex(0x7d7f76), 80.0f, 4u, HillShape::Rolling});
    eng::GameObject& post = addHouse(level, {0.0f, 0.0f, -2.0f}, 0.0f, {8.0f, 3.2f, 7.0f}, true);
    const eng::Vec3 feet{0.0f, topOf(post), 0.0f};
    const eng::Vec2 aim = aimAt(feet, {0.0f, 1.2f, 200.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);
    buildFence(level);
    buildCover(level);

    WalkerPlan walkers;
    walkers.spawn = {0.0f, 0.0f, 262.0f};
    walkers.path1 = {{{-38.0f, 0.0f, 232.0f},
                      {-48.0f, 0.0f, 192.0f},
                      {-34.0f, 0.0f, 152.0f},
                      {-44.0f, 0.0f, 112.0f},
                      {-22.0f, 0.0f, 76.0f},
                      {-10.0f, 0.0f, 46.0f}}};
    walkers.path2 = {{{38.0f, 0.0f, 232.0f},
                      {48.0f, 0.0f, 190.0f},
                      {36.0f, 0.0f, 150.0f},
                      {46.0f, 0.0f, 110.0f},
                      {22.0f, 0.0f, 76.0f},
                      {10.0f, 0.0f, 46.0f}}};
    walkers.speed = 3.2f;
    walkers.waves = true;
    addWalkers(level, walkers);
    // Waves of 2, 4 and 6: the third wave's last walker completes the level.
    level.enemyCount = 12;

    level.time = 210;
    level.intro = {{0.0f, 34.0f, -50.0f}, {0.0f, 0.0f, 190.0f}, 7.0f};
    return level;
}

} // namespace content::levels
