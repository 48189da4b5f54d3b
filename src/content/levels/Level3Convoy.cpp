// Level 3: Convoy. Two trucks with two riders each drive the loop road past a road block held
// by two guards; the intro sets the trucks rolling. A hit rider speeds his truck up; a dead one
// stops it.

#include "EnemyKit.h"
#include "Levels.h"
#include "content/assets/Palette.h"
#include "content/scenes/PlayerRig.h"

namespace content::levels {

LevelBuild buildConvoy(eng::Scene& scene) {
    LevelBuild level;
    level.root = &addLevelRoot(scene, 3, goldenHour());
    addGround(*level.root, {Palette::kSand, Palette::kRock, Palette::kRock, 65.0f, 3u});
    const eng::Vec3 feet{0.0f, 0.0f, 0.0f};
    const eng::Vec2 aim = aimAt(feet, {-40.0f, 1.5f, 122.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);

    const Circuit loop{{{-60.0f, 0.0f, 120.0f},
                        {60.0f, 0.0f, 120.0f},
                        {60.0f, 0.0f, 172.0f},
                        {-60.0f, 0.0f, 172.0f}}};
    addTruck(level, "Truck1", {{-95.0f, 0.0f, 120.0f}, loop, 2, false, 5.0f});
    addTruck(level, "Truck2", {{-122.0f, 0.0f, 120.0f}, loop, 2, false, 5.0f});
    addSentry(level, "BlockGuard1", {6.0f, 0.0f, 110.0f}, 190.0f);
    addSentry(level, "BlockGuard2", {13.0f, 0.0f, 112.0f}, 165.0f);

    level.time = 210;
    level.intro = {{-45.0f, 32.0f, -35.0f}, {0.0f, 0.0f, 145.0f}, 7.5f};
    return level;
}

} // namespace content::levels
