// Level 1: Outpost. Four guards in two pairs; each pair stands close enough that a shot at one
// sets the other firing, so the level teaches the scope, the breath and a quick second shot.

#include "EnemyKit.h"
#include "Levels.h"
#include "content/assets/Palette.h"
#include "content/scenes/PlayerRig.h"

namespace content::levels {

LevelBuild buildOutpost(eng::Scene& scene) {
    LevelBuild level;
    level.root = &addLevelRoot(scene, 1, goldenHour());
    addGround(*level.root, {Palette::kSand, Palette::kDryGrass, Palette::kRock, 55.0f, 1u});
    const eng::Vec3 feet{0.0f, 0.0f, 0.0f};
    const eng::Vec2 aim = aimAt(feet, {-3.0f, 1.2f, 120.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);

    addSentry(level, "GateGuard1", {-5.0f, 0.0f, 118.0f}, 180.0f);
    addSentry(level, "GateGuard2", {-1.0f, 0.0f, 121.0f}, 200.0f);
    addSentry(level, "YardGuard1", {22.0f, 0.0f, 150.0f}, 160.0f);
    addSentry(level, "YardGuard2", {27.0f, 0.0f, 146.0f}, 215.0f);

    level.time = 150;
    level.intro = {{-30.0f, 26.0f, -45.0f}, {8.0f, 0.0f, 135.0f}, 7.0f};
    return level;
}

} // namespace content::levels
