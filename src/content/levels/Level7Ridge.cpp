// Level 7: Ridge. At dusk three sentries hold the ridge line while four soldiers come down
// from it on two paths, one after another; the light is failing and the fog closes in.

#include "EnemyKit.h"
#include "Levels.h"
#include "content/assets/Palette.h"
#include "content/scenes/PlayerRig.h"

namespace content::levels {

LevelBuild buildRidge(eng::Scene& scene) {
    LevelBuild level;
    level.root = &addLevelRoot(scene, 7, dusk());
    addGround(*level.root, {Palette::kDryGrass, Palette::kOlive, Palette::kRock, 110.0f, 7u});
    const eng::Vec3 feet{0.0f, 0.0f, 0.0f};
    const eng::Vec2 aim = aimAt(feet, {12.0f, 1.2f, 196.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);

    addSentry(level, "RidgeSentry1", {-32.0f, 0.0f, 182.0f}, 170.0f);
    addSentry(level, "RidgeSentry2", {14.0f, 0.0f, 198.0f}, 185.0f);
    addSentry(level, "RidgeSentry3", {42.0f, 0.0f, 176.0f}, 200.0f);

    WalkerPlan walkers;
    walkers.spawn = {0.0f, 0.0f, 238.0f};
    walkers.path1 = {{{-18.0f, 0.0f, 212.0f},
                      {-40.0f, 0.0f, 170.0f},
                      {-28.0f, 0.0f, 128.0f},
                      {-36.0f, 0.0f, 92.0f},
                      {-16.0f, 0.0f, 62.0f},
                      {-6.0f, 0.0f, 40.0f}}};
    walkers.path2 = {{{20.0f, 0.0f, 212.0f},
                      {46.0f, 0.0f, 166.0f},
                      {30.0f, 0.0f, 126.0f},
                      {38.0f, 0.0f, 90.0f},
                      {18.0f, 0.0f, 62.0f},
                      {6.0f, 0.0f, 40.0f}}};
    walkers.speed = 3.0f;
    walkers.waves = false;
    walkers.count = 4;
    addWalkers(level, walkers);

    level.time = 220;
    level.intro = {{-35.0f, 30.0f, -40.0f}, {5.0f, 0.0f, 180.0f}, 7.0f};
    return level;
}

} // namespace content::levels
