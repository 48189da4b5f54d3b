// Level 5: Air drop. From a hillside the player looks over a valley of fields and a farm. A
// helicopter crosses it and drops ten paratroopers at three hovers; each opens fire once he is
// down, or at once when a shot finds him in the air.

#include "LevelDressing.h"
#include "LevelEnemies.h"
#include "LevelScenery.h"
#include "Levels.h"
#include "content/scenes/PlayerRig.h"
#include "levelplay/Palette.h"

namespace content::levels {
namespace {

void buildValley(LevelBuild& level) {
    addHouse(level, {-78.0f, 0.0f, 188.0f}, 20.0f, {12.0f, 4.5f, 9.0f});
    addHouse(level, {-62.0f, 0.0f, 204.0f}, 110.0f, {7.0f, 3.4f, 6.0f});
    addHouse(level, {84.0f, 0.0f, 196.0f}, -15.0f, {10.0f, 4.0f, 8.0f}, true);
    addWall(level, {-70.0f, 0.0f, 172.0f}, 20.0f, 24.0f, 1.2f);
    addWall(level, {80.0f, 0.0f, 180.0f}, -15.0f, 20.0f, 1.2f);
    addRoad(level, {-140.0f, 0.0f, 196.0f}, {140.0f, 0.0f, 210.0f}, 6.0f);
    addRoad(level, {0.0f, 0.0f, 30.0f}, {6.0f, 0.0f, 204.0f}, 5.0f);
    const eng::Vec3 haystacks[] = {
        {-22.0f, 0.0f, 120.0f}, {30.0f, 0.0f, 116.0f}, {-2.0f, 0.0f, 132.0f}};
    for (const eng::Vec3& p : haystacks)
        addCrate(level, p, 25.0f, 1.6f, true);
    const eng::Vec3 trees[] = {
        {-110.0f, 0.0f, 160.0f}, {-96.0f, 0.0f, 120.0f}, {-40.0f, 0.0f, 96.0f},
        {46.0f, 0.0f, 92.0f},    {104.0f, 0.0f, 150.0f}, {116.0f, 0.0f, 118.0f},
        {-24.0f, 0.0f, 230.0f},  {30.0f, 0.0f, 236.0f},  {70.0f, 0.0f, 230.0f}};
    int n = 0;
    for (const eng::Vec3& p : trees) {
        addTree(level, p, 6.0f + static_cast<float>(n % 3), n % 3 == 0 ? 0 : 1);
        ++n;
    }
    addRock(level, {-12.0f, 0.0f, 50.0f}, 10.0f, 2.4f, 0);
    addRock(level, {24.0f, 0.0f, 64.0f}, 55.0f, 1.8f, 2);
    // A patchwork of fields over the valley floor, hedges along the far road.
    const eng::Vec4 crops[] = {eng::colorFromHex(0x8fae4a), eng::colorFromHex(0xd2c064),
                               eng::colorFromHex(0x6c9440), eng::colorFromHex(0xb59a58),
                               eng::colorFromHex(0x9cbc5a)};
    for (int i = 0; i < 10; ++i) {
        const float x = -110.0f + 24.0f * static_cast<float>(i);
        const float z = 150.0f + static_cast<float>((i * 37) % 3) * 14.0f;
        addField(level, {x, 0.0f, z}, 3.0f * static_cast<float>(i % 3), {22.0f, 40.0f},
                 crops[static_cast<std::size_t>(i % 5)]);
    }
    for (int i = 0; i < 14; ++i)
        addScrub(level, {-130.0f + 20.0f * static_cast<float>(i), 0.0f, 218.0f}, 3.2f,
                 eng::colorFromHex(0x4f6a2c));
}

void buildHills(LevelBuild& level) {
    addRidge(level, {0.0f, 0.0f, 300.0f}, 0.0f, 320.0f, 40.0f, 90.0f, 51u);
    addRidge(level, {-190.0f, 0.0f, 150.0f}, 85.0f, 220.0f, 30.0f, 70.0f, 52u);
    addRidge(level, {190.0f, 0.0f, 150.0f}, -85.0f, 220.0f, 30.0f, 70.0f, 53u);
}

} // namespace

LevelBuild buildAirDrop(eng::Scene& scene) {
    LevelBuild level;
    eng::EnvironmentSettings air = morning();
    air.sunDirection = {0.5f, -0.5f, -0.7f}; // from over the valley: the drop is backlit
    air.cloudCover = 0.55f;
    level.root = &addLevelRoot(scene, 5, air);
    level.tint = {eng::colorFromHex(0xc8f0b0), eng::kColorWhite, eng::colorFromHex(0xc8f0a8)};
    addGround(*level.root, {eng::colorFromHex(0x86a64a), eng::colorFromHex(0x9cb458),
                            eng::colorFromHex(0x5e7a36), 110.0f, 5u, HillShape::Rolling});
    eng::GameObject& hill = addRidge(level, {0.0f, 0.0f, -6.0f}, 0.0f, 50.0f, 7.0f, 20.0f, 54u);
    const eng::Vec3 feet{0.0f, topOf(hill), 0.0f};
    const eng::Vec2 aim = aimAt(feet, {-35.0f, 25.0f, 150.0f}, kEyeHeight);
    level.marker = &addFiringPosition(*level.root, feet, aim.x, aim.y);
    buildValley(level);
    buildHills(level);

    HelicopterPlan heli;
    heli.entry = {-150.0f, 45.0f, 240.0f};
    heli.speed = 16.0f;
    // They come down far out over the fields, where a shot must be steady.
    heli.route = {{{-40.0f, 40.0f, 190.0f},
                   {8.0f, 40.0f, 212.0f},
                   {52.0f, 40.0f, 182.0f},
                   {260.0f, 70.0f, 330.0f}}};
    heli.landings = {{{-48.0f, 0.0f, 168.0f},
                      {-30.0f, 0.0f, 180.0f},
                      {-10.0f, 0.0f, 190.0f},
                      {2.0f, 0.0f, 200.0f},
                      {16.0f, 0.0f, 192.0f},
                      {24.0f, 0.0f, 208.0f},
                      {38.0f, 0.0f, 170.0f},
                      {48.0f, 0.0f, 186.0f},
                      {60.0f, 0.0f, 164.0f},
                      {66.0f, 0.0f, 180.0f}}};
    addHelicopter(level, heli);

    level.time = 68;
    level.intro = {{-40.0f, 30.0f, -40.0f}, {0.0f, 20.0f, 150.0f}, 7.0f};
    return level;
}

} // namespace content::levels
