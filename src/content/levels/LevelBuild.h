#pragma once
// What every level is built from: its root with its light and air, the ground, the firing
// position, and the record the level catalogue keeps of it. Levels share one world frame: each
// is laid out around the origin, with the firing position near it and the field towards +z,
// since only the chosen level's root is ever active.

#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/EnvironmentSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class AnimatorController;
class GameObject;
class Scene;
} // namespace eng

namespace content::levels {

/// How the intro shows the place before play: where the rig starts, what it looks at, and
/// how long the whole intro lasts.
struct IntroPlan {
    /// Where the rig's feet start, units.
    eng::Vec3 overview{0.0f, 40.0f, -60.0f};
    /// The point the overview looks at, units.
    eng::Vec3 lookAt{0.0f, 0.0f, 120.0f};
    /// Length of the intro, seconds (5 to 8).
    float seconds = 7.0f;
};

/// Colour shifts of a level's scenery, multiplied into the pieces' own colours (sRGB), so that
/// each place has its own hills, rock and green.
struct SceneryTint {
    eng::Vec4 ridge{1.0f};
    eng::Vec4 rock{1.0f};
    eng::Vec4 foliage{1.0f};
};

/// What a level hands the catalogue and the scene.
struct LevelBuild {
    /// Root of the level's scenery and enemies, built inactive.
    eng::GameObject* root = nullptr;
    /// The firing position: its world position is where the player's feet stand, its local
    /// rotation the aim's starting orientation.
    eng::GameObject* marker = nullptr;
    /// Kills that complete the level: the enemies that can die in it.
    int enemyCount = 0;
    /// Time limit, whole seconds.
    int time = 0;
    /// The truck units whose driving the intro starts.
    std::vector<eng::Handle<eng::GameObject>> trucks;
    IntroPlan intro;
    /// Applied to the ridges, rocks and trees placed after it is set.
    SceneryTint tint;
};

/// The outline of the hills round the play area.
enum class HillShape {
    Rolling, ///< soft bumps
    Dunes,   ///< long smooth swells
    Peaks,   ///< sharp, uneven tops
    Mesas,   ///< flat-topped steps
};

/// The ground's colours: the play area, the far ground, the hills.
struct GroundLook {
    eng::Vec4 near;
    eng::Vec4 far;
    eng::Vec4 hills;
    /// Height of the hills at the horizon, units.
    float hillHeight = 60.0f;
    /// Seed of the hills' shape.
    unsigned seed = 1;
    HillShape shape = HillShape::Rolling;
};

/// Golden hour, the game's default light and air.
eng::EnvironmentSettings goldenHour();
/// Dusk: a low orange sun, a darker sky, the dusk horizon and closer fog.
eng::EnvironmentSettings dusk();
/// A fresh morning: a higher, whiter sun, a blue sky with fair-weather clouds, light haze.
eng::EnvironmentSettings morning();
/// Midday heat: a high hard sun, a pale sky and warm, dense haze low on the horizon.
eng::EnvironmentSettings noon();
/// Overcast: the sun through cloud, soft shadows, grey-blue air closing in.
eng::EnvironmentSettings overcast();
/// A dusty afternoon: an amber sun through brown haze.
eng::EnvironmentSettings dustyAfternoon();
/// A stormy sunset: a red sun under heavy cloud, long shadows.
eng::EnvironmentSettings stormySunset();

/// The level's root "Level<number>": inactive, carrying `air` (which lights the scene only
/// while the level is the active one) and the wind blowing over it.
eng::GameObject& addLevelRoot(eng::Scene& scene, int number, const eng::EnvironmentSettings& air);
/// Flat ground over the play area rising to hills towards the horizon, with its collider
/// tagged "scene" at height 0. Its colours blend smoothly from piece to piece.
void addGround(eng::GameObject& root, const GroundLook& look);
/// The ground's colour at (x, z) units on its flat part, before its mottle (sRGB).
eng::Vec4 groundTint(const GroundLook& look, float x, float z);
/// The firing position marker at `feet`, the aim turned `yawDeg` about up and tilted
/// `pitchDeg` (positive looks down).
eng::GameObject& addFiringPosition(eng::GameObject& root, const eng::Vec3& feet, float yawDeg,
                                   float pitchDeg = 0.0f);
/// A marker's aim towards `target` from `feet` as (yaw, pitch) degrees, for addFiringPosition;
/// `eyeHeight` above the feet.
eng::Vec2 aimAt(const eng::Vec3& feet, const eng::Vec3& target, float eyeHeight);

} // namespace content::levels
