// Level 5: Air drop. A helicopter crosses the valley and drops ten paratroopers at three
// hovers; each opens fire once he is down, or at once when a shot misses him in the air.

#include "EnemyKit.h"
#include "Levels.h"
#include "content/assets/Palette.h"
#include "content/scenes/PlayerRig.h"

namespace content::levels {

LevelBuild buildAirDrop(eng::Scene& scene) {
    LevelBuild level;
    level.root = &addLevelRoot(scene, 5, goldenHour());
    addGround(*level.root, {Palette::kDryGrass, Palette::kSand, Palette::kOlive, 90.0f, 5u});
    const eng::Vec3 feet{0.0f, 0.0f, 0.0f};
    const eng::Vec2 aim = aimAt(feet, {-35.0f, 25.0f, 150.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);

    HelicopterPlan heli;
    heli.entry = {-260.0f, 50.0f, 320.0f};
    heli.route = {{{-40.0f, 40.0f, 150.0f},
                   {8.0f, 40.0f, 172.0f},
                   {52.0f, 40.0f, 142.0f},
                   {260.0f, 70.0f, 330.0f}}};
    heli.landings = {{{-48.0f, 0.0f, 128.0f},
                      {-30.0f, 0.0f, 140.0f},
                      {-10.0f, 0.0f, 150.0f},
                      {2.0f, 0.0f, 160.0f},
                      {16.0f, 0.0f, 152.0f},
                      {24.0f, 0.0f, 168.0f},
                      {38.0f, 0.0f, 130.0f},
                      {48.0f, 0.0f, 146.0f},
                      {60.0f, 0.0f, 124.0f},
                      {66.0f, 0.0f, 140.0f}}};
    addHelicopter(level, heli);

    level.time = 180;
    level.intro = {{-40.0f, 30.0f, -40.0f}, {0.0f, 20.0f, 150.0f}, 7.0f};
    return level;
}

} // namespace content::levels
