#pragma once
// The player rig of the level scene and the bullet-time camera beside it. The rig is the
// object tagged "Player": aim controller, touch input bridge, weapon handler, intro steps with
// their animator, character motor and mover. Below it the head turns with the aim and carries
// the view camera (with the listener) and the weapon camera, which draws the five rifles on
// their own layer over the world.

#include "platform/core/MathUtil.h"

namespace eng {
class Camera;
class GameObject;
class Scene;
} // namespace eng

class CutSceneManager;
class GunHanddle;

namespace content {

/// Layer of the carried rifles: only the weapon camera draws it.
inline constexpr int kLayerFirstPerson = 8;
/// Height of the eyes over the feet, units.
inline constexpr float kEyeHeight = 1.6f;
/// Unscoped field of view of the view camera, degrees.
inline constexpr float kViewFieldOfView = 60.0f;

struct PlayerRig {
    eng::GameObject* rig = nullptr;
    eng::GameObject* head = nullptr;
    eng::Camera* view = nullptr;
    eng::Camera* weaponView = nullptr;
    GunHanddle* weapons = nullptr;
    CutSceneManager* intro = nullptr;
};

/// Builds the rig "Player" with its feet at `feet` (where the intro starts it).
PlayerRig buildPlayerRig(eng::Scene& scene, const eng::Vec3& feet);
/// The bullet-time camera "ActionCamera" with its preset for head shots.
void buildActionCamera(eng::Scene& scene);

} // namespace content
