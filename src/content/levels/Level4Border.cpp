// Level 4: Border. Soldiers cross from the far side in growing waves, down one of two paths
// that end close to the firing position; the first to get through ends the run.

#include "EnemyKit.h"
#include "Levels.h"
#include "content/assets/Palette.h"
#include "content/scenes/PlayerRig.h"

namespace content::levels {

LevelBuild buildBorder(eng::Scene& scene) {
    LevelBuild level;
    level.root = &addLevelRoot(scene, 4, goldenHour());
    addGround(*level.root, {Palette::kDryGrass, Palette::kOlive, Palette::kRock, 80.0f, 4u});
    const eng::Vec3 feet{0.0f, 0.0f, 0.0f};
    const eng::Vec2 aim = aimAt(feet, {0.0f, 1.2f, 200.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);

    WalkerPlan walkers;
    walkers.spawn = {0.0f, 0.0f, 265.0f};
    walkers.path1 = {{{-38.0f, 0.0f, 232.0f},
                      {-52.0f, 0.0f, 192.0f},
                      {-34.0f, 0.0f, 152.0f},
                      {-44.0f, 0.0f, 112.0f},
                      {-22.0f, 0.0f, 76.0f},
                      {-10.0f, 0.0f, 46.0f}}};
    walkers.path2 = {{{38.0f, 0.0f, 232.0f},
                      {54.0f, 0.0f, 190.0f},
                      {36.0f, 0.0f, 150.0f},
                      {46.0f, 0.0f, 110.0f},
                      {22.0f, 0.0f, 76.0f},
                      {10.0f, 0.0f, 46.0f}}};
    walkers.speed = 3.2f;
    walkers.waves = true;
    addWalkers(level, walkers);
    // Waves of 2, 4 and 6: the third wave's last walker completes the level.
    level.enemyCount = 12;

    level.time = 240;
    level.intro = {{0.0f, 34.0f, -50.0f}, {0.0f, 0.0f, 190.0f}, 7.0f};
    return level;
}

} // namespace content::levels
