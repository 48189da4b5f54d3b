#pragma once
// The pieces levels are built from, each one flat-shaded mesh on the root it is given (a
// tower adds a "Platform" child where guards stand). Bases sit on y = 0. Each builder returns
// the box the piece fills, in root units, for its collider.

#include "platform/core/GameObject.h"

namespace content {

/// A box in a piece's own units: where its collider goes.
struct Bounds {
    eng::Vec3 center{0.0f};
    eng::Vec3 size{0.0f};
};

namespace models {

/// A house of `size` (width x, wall height y, depth z) with windows and a door on its front
/// (+z), under a red pitched roof, or a flat roof with a parapet guards can stand behind.
Bounds building(eng::GameObject& root, const eng::Vec3& size, bool flatRoof = false);
/// A concrete wall `length` long along x and `height` high, with posts and a coping.
Bounds wall(eng::GameObject& root, float length, float height = 2.2f);
/// A sandbag breastwork `length` long along x, three courses high (about 0.9 units).
Bounds sandbags(eng::GameObject& root, float length);
/// A wooden crate with a frame, `size` units on a side.
Bounds crate(eng::GameObject& root, float size = 1.0f);
/// An oil drum; `variant` 0 olive, 1 rust.
Bounds barrel(eng::GameObject& root, int variant = 0);
/// A tree `height` units tall; `variant` 0 a pine, 1 a round broadleaf, 2 a dry bare one.
Bounds tree(eng::GameObject& root, float height = 6.0f, int variant = 0);
/// A boulder about `size` units across; `variant` picks one of three shapes.
Bounds rock(eng::GameObject& root, float size = 1.5f, int variant = 0);
/// A long hill `length` along x, `height` high and `depth` deep: grass on top, rock on its
/// flanks; its outline is seeded by `seed`.
Bounds ridge(eng::GameObject& root, float length, float height, float depth, unsigned seed = 1);
/// A wooden watch tower `height` units to its platform, with a railing and a roof; the child
/// "Platform" marks where guards stand.
Bounds tower(eng::GameObject& root, float height = 6.0f);

} // namespace models
} // namespace content
