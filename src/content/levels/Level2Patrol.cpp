// Level 2: Patrol. Three sentries keep watch over a hamlet while two soldiers walk a round
// through it; a hit patrolman halts and fires, and calls the other to fire too.

#include "EnemyKit.h"
#include "Levels.h"
#include "content/assets/Palette.h"
#include "content/scenes/PlayerRig.h"

namespace content::levels {

LevelBuild buildPatrol(eng::Scene& scene) {
    LevelBuild level;
    level.root = &addLevelRoot(scene, 2, goldenHour());
    addGround(*level.root, {Palette::kDryGrass, Palette::kSand, Palette::kOlive, 70.0f, 2u});
    const eng::Vec3 feet{0.0f, 0.0f, 0.0f};
    const eng::Vec2 aim = aimAt(feet, {0.0f, 1.2f, 130.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);

    addSentry(level, "TowerSentry", {-32.0f, 0.0f, 142.0f}, 170.0f);
    addSentry(level, "BarnSentry", {36.0f, 0.0f, 158.0f}, 200.0f);
    addSentry(level, "WellSentry", {4.0f, 0.0f, 188.0f}, 185.0f);

    const Circuit round{{{-22.0f, 0.0f, 112.0f},
                         {22.0f, 0.0f, 112.0f},
                         {22.0f, 0.0f, 152.0f},
                         {-22.0f, 0.0f, 152.0f}}};
    addPatrol(level, "Patrol1", round, 2.2f);
    addPatrol(level, "Patrol2", {round[2], round[3], round[0], round[1]}, 2.2f);

    level.time = 180;
    level.intro = {{35.0f, 30.0f, -40.0f}, {0.0f, 0.0f, 140.0f}, 7.0f};
    return level;
}

} // namespace content::levels
