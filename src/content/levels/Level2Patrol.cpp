// Level 2: Patrol. From the roof of a farmhouse the player overlooks a hamlet. Three sentries keep
// watch (one on the hamlet's own tower, one by the barn, one at the well) while two soldiers walk a
// round through the lanes; a hit patrolman halts and fires, and sets the other firing too.

#include "LevelDressing.h"
#include "LevelEnemies.h"
#include "LevelScenery.h"
#include "Levels.h"
#include "content/scenes/PlayerRig.h"
#include "levelplay/Palette.h"

namespace content::levels {
namespace {

const GroundLook kGround{
    eng::colorFromHex(0x94a552), eng::colorFromHex(0x7f9a4a), Palette::kOlive, 70.0f, 2u,
    HillShape::Rolling};

void buildHamlet(LevelBuild& level) {
    addHouse(level, {0.0f, 0.0f, 132.0f}, 0.0f, {12.0f, 4.0f, 10.0f});
    addHouse(level, {-36.0f, 0.0f, 124.0f}, 90.0f, {9.0f, 3.6f, 7.0f});
    addHouse(level, {32.0f, 0.0f, 128.0f}, -90.0f, {8.0f, 3.4f, 7.0f});
    addHouse(level, {41.0f, 0.0f, 168.0f}, 180.0f, {13.0f, 5.0f, 9.0f});
    addHouse(level, {-20.0f, 0.0f, 172.0f}, 180.0f, {10.0f, 3.8f, 8.0f}, true);
    addWall(level, {-8.0f, 0.0f, 100.0f}, 0.0f, 18.0f, 1.2f);
    addWall(level, {24.0f, 0.0f, 100.0f}, 0.0f, 16.0f, 1.2f);
    addSandbags(level, {14.0f, 0.0f, 184.5f}, 0.0f, 4.0f);
    addRock(level, {14.0f, 0.0f, 190.5f}, 0.0f, 1.4f, 2);
    addCrate(level, {29.0f, 0.0f, 160.0f}, 15.0f, 1.2f, true);
    addBarrel(level, {-27.0f, 0.0f, 118.0f});
    addBarrel(level, {-27.8f, 0.0f, 116.9f}, 1);
    addRoad(level, {-22.0f, 0.0f, 112.0f}, {22.0f, 0.0f, 112.0f}, 5.0f);
    addRoad(level, {22.0f, 0.0f, 112.0f}, {22.0f, 0.0f, 152.0f}, 5.0f);
    addRoad(level, {22.0f, 0.0f, 152.0f}, {-22.0f, 0.0f, 152.0f}, 5.0f);
    addRoad(level, {-22.0f, 0.0f, 152.0f}, {-22.0f, 0.0f, 112.0f}, 5.0f);
    addRoad(level, {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 112.0f}, 6.0f);
    // The lane comes from behind the farmhouse and goes on beyond the hamlet to the ridge.
    addRoad(level, {-9.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 20.0f}, 6.0f);
    const eng::Vec3 behind{-9.0f, 0.0f, -320.0f}, beyond{-36.0f, 0.0f, 330.0f};
    addRoadIntoDistance(level, {-9.0f, 0.0f, 8.0f}, behind, groundTint(kGround, behind.x, behind.z),
                        6.0f);
    addRoadIntoDistance(level, {-22.0f, 0.0f, 152.0f}, beyond,
                        groundTint(kGround, beyond.x, beyond.z), 5.0f);
}

void buildSurroundings(LevelBuild& level) {
    addRidge(level, {-40.0f, 0.0f, 290.0f}, 8.0f, 240.0f, 26.0f, 70.0f, 21u);
    addRidge(level, {190.0f, 0.0f, 160.0f}, -80.0f, 160.0f, 20.0f, 60.0f, 22u);
    const eng::Vec3 orchard[] = {{-60.0f, 0.0f, 140.0f}, {-66.0f, 0.0f, 156.0f},
                                 {-56.0f, 0.0f, 170.0f}, {-70.0f, 0.0f, 186.0f},
                                 {62.0f, 0.0f, 118.0f},  {70.0f, 0.0f, 138.0f},
                                 {12.0f, 0.0f, 212.0f},  {-10.0f, 0.0f, 220.0f},
                                 {34.0f, 0.0f, 206.0f},  {-38.0f, 0.0f, 96.0f}};
    int n = 0;
    for (const eng::Vec3& p : orchard) {
        addTree(level, p, 5.0f + static_cast<float>(n % 3), n % 4 == 0 ? 0 : 1);
        ++n;
    }
    addRock(level, {-16.0f, 0.0f, 44.0f}, 30.0f, 2.2f, 1);
    addRock(level, {20.0f, 0.0f, 66.0f}, 80.0f, 1.8f, 0);
    // Farmland round the hamlet: strips of crop and fallow either side of the lane.
    const eng::Vec4 crops[] = {eng::colorFromHex(0xc9b460), eng::colorFromHex(0x6f8c3a),
                               eng::colorFromHex(0x9a7a4c), eng::colorFromHex(0xa8b45a)};
    for (int i = 0; i < 8; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        addField(level, {side * (90.0f + 26.0f * static_cast<float>(i / 2)), 0.0f, 120.0f}, 4.0f,
                 {22.0f, 150.0f}, crops[static_cast<std::size_t>(i % 4)]);
    }
    for (int i = 0; i < 10; ++i)
        addScrub(level, {-75.0f + 15.0f * static_cast<float>(i), 0.0f, 236.0f + (i % 3) * 3.0f},
                 3.0f, Palette::kFoliage);
}

} // namespace

LevelBuild buildPatrol(eng::Scene& scene) {
    LevelBuild level;
    level.root = &addLevelRoot(scene, 2, morning());
    level.tint = {eng::colorFromHex(0xd8f0c8), eng::kColorWhite, eng::colorFromHex(0xd0f0b0)};
    addGround(*level.root, kGround);
    eng::GameObject& perch = addHouse(level, {0.0f, 0.0f, -2.0f}, 0.0f, {7.0f, 6.0f, 6.0f}, true);
    const eng::Vec3 feet{0.0f, topOf(perch), 0.0f};
    const eng::Vec2 aim = aimAt(feet, {0.0f, 1.2f, 130.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);
    buildHamlet(level);
    buildSurroundings(level);

    const eng::Vec3 post = addTower(level, {-32.0f, 0.0f, 142.0f}, 160.0f, 5.0f);
    addSentry(level, "TowerSentry", post, 170.0f);
    addSentry(level, "BarnSentry", {27.0f, 0.0f, 161.0f}, 200.0f);
    addSentry(level, "WellSentry", {14.0f, 0.0f, 188.0f}, 185.0f);

    const Circuit round{{{-22.0f, 0.0f, 112.0f},
                         {22.0f, 0.0f, 112.0f},
                         {22.0f, 0.0f, 152.0f},
                         {-22.0f, 0.0f, 152.0f}}};
    addPatrol(level, "Patrol1", round, 2.2f);
    addPatrol(level, "Patrol2", {round[2], round[3], round[0], round[1]}, 2.2f);

    level.time = 72;
    level.intro = {{35.0f, 30.0f, -40.0f}, {0.0f, 0.0f, 140.0f}, 7.0f};
    return level;
}

} // namespace content::levels
