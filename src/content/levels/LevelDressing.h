#pragma once
// Dressing that tells the places apart: fields, water, far rock, scrub, tanks and poles. None
// of it has a collider, so none of it may stand on a line of fire: it lies flat on the ground,
// stands far beyond the enemies, or off to the sides of the field. Most of it is drawn from the
// engine's shared shapes in the instance's colour, so a level's dressing costs a few draw calls.

#include "LevelBuild.h"

namespace content::levels {

/// A flat patch of ground colour (a field, a yard, a beach) `size` (x, z) units, turned `yawDeg`.
void addField(LevelBuild& level, const eng::Vec3& center, float yawDeg, const eng::Vec2& size,
              const eng::Vec4& color);
/// A river from `from` to `to`, `width` wide, with darker banks either side.
void addRiver(LevelBuild& level, const eng::Vec3& from, const eng::Vec3& to, float width);
/// A flat-topped rock tower far off, `width` across and `height` high.
void addMesa(LevelBuild& level, const eng::Vec3& at, float width, float height,
             const eng::Vec4& color);
/// A low bush `size` across.
void addScrub(LevelBuild& level, const eng::Vec3& at, float size, const eng::Vec4& color);
/// A round storage tank `radius` wide and `height` tall with a domed lid.
void addTank(LevelBuild& level, const eng::Vec3& at, float radius, float height,
             const eng::Vec4& color);
/// A row of `count` wooden poles `spacing` apart from `from` along `step` (unit), `height` tall.
void addPoles(LevelBuild& level, const eng::Vec3& from, const eng::Vec3& step, int count,
              float spacing, float height);

} // namespace content::levels
