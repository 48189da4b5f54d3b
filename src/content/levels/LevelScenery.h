#pragma once
// Placing the scenery pieces of a level: each piece is a child of the level's root at a
// position and a turn about up, drawn by its model and given a collider tagged "scene", so that
// bullets end on it and raise dust. Trees let bullets through (their foliage is no cover);
// roads are flat strips laid on the ground.

#include "LevelBuild.h"

#include <string>

namespace content::levels {

/// A house of `size` (width, wall height, depth), pitched roof or flat.
eng::GameObject& addHouse(LevelBuild& level, const eng::Vec3& at, float yawDeg,
                          const eng::Vec3& size, bool flatRoof = false);
/// A wall `length` long (along its own x) and `height` high.
eng::GameObject& addWall(LevelBuild& level, const eng::Vec3& at, float yawDeg, float length,
                         float height = 2.2f);
/// A sandbag breastwork `length` long.
eng::GameObject& addSandbags(LevelBuild& level, const eng::Vec3& at, float yawDeg, float length);
/// A crate of `size`; `high` stacks a second, smaller one on top.
eng::GameObject& addCrate(LevelBuild& level, const eng::Vec3& at, float yawDeg, float size = 1.2f,
                          bool high = false);
/// An oil drum; `variant` 0 olive, 1 rust.
eng::GameObject& addBarrel(LevelBuild& level, const eng::Vec3& at, int variant = 0);
/// A tree `height` tall; `variant` 0 pine, 1 broadleaf, 2 dry.
eng::GameObject& addTree(LevelBuild& level, const eng::Vec3& at, float height, int variant);
/// A boulder about `size` across.
eng::GameObject& addRock(LevelBuild& level, const eng::Vec3& at, float yawDeg, float size,
                         int variant = 0);
/// A long hill `length` along its x, `height` high and `depth` deep.
eng::GameObject& addRidge(LevelBuild& level, const eng::Vec3& at, float yawDeg, float length,
                          float height, float depth, unsigned seed = 1);
/// A watch tower `height` to its platform; returns the world point of the platform's floor.
eng::Vec3 addTower(LevelBuild& level, const eng::Vec3& at, float yawDeg, float height = 6.0f);
/// A flat strip of road `width` wide from `from` to `to`, on the ground.
void addRoad(LevelBuild& level, const eng::Vec3& from, const eng::Vec3& to, float width = 7.0f);
/// A road from `from` on to `to` far off, its last stretch wearing into `ground` (the colour
/// of the ground there), so that it runs on out of sight instead of ending.
void addRoadIntoDistance(LevelBuild& level, const eng::Vec3& from, const eng::Vec3& to,
                         const eng::Vec4& ground, float width = 7.0f);

/// The height of the top of a piece's collider (its object's world y plus the box's top).
float topOf(const eng::GameObject& piece);

} // namespace content::levels
