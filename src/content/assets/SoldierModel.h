#pragma once
// The soldier: a capsule torso with broad shoulders, webbing and a brick-red band, a helmeted
// head with a face, sleeved arms and booted legs, and a rifle, in dark olive. Feet at the root's
// origin, facing +z, 1.8 units tall. Every moving part is a named child, so the pose timelines can
// reach it by path:
//
//     Body                      the whole figure; tips over when he dies
//       LeftLeg, RightLeg       hips
//       Torso                   waist
//         Head                  neck
//         LeftArm, RightArm     shoulders
//         Rifle                 grip
//           MuzzleFlash         hidden until a shot

#include "platform/core/GameObject.h"

namespace content {

/// Paths of the soldier's parts below his root.
struct SoldierPaths {
    static constexpr const char* kBody = "Body";
    static constexpr const char* kTorso = "Body/Torso";
    static constexpr const char* kHead = "Body/Torso/Head";
    static constexpr const char* kLeftArm = "Body/Torso/LeftArm";
    static constexpr const char* kRightArm = "Body/Torso/RightArm";
    static constexpr const char* kLeftLeg = "Body/LeftLeg";
    static constexpr const char* kRightLeg = "Body/RightLeg";
    static constexpr const char* kRifle = "Body/Torso/Rifle";
    static constexpr const char* kMuzzleFlash = "Body/Torso/Rifle/MuzzleFlash";
};

/// The soldier's parts as built.
struct SoldierParts {
    eng::GameObject* body = nullptr;
    eng::GameObject* torso = nullptr;
    eng::GameObject* head = nullptr;
    eng::GameObject* leftArm = nullptr;
    eng::GameObject* rightArm = nullptr;
    eng::GameObject* leftLeg = nullptr;
    eng::GameObject* rightLeg = nullptr;
    eng::GameObject* rifle = nullptr;
    eng::GameObject* muzzleFlash = nullptr;
};

/// Where the standing soldier's body and head are, for their colliders (root units): a
/// capsule from his feet to his neck, and a sphere round his helmeted head.
struct SoldierShape {
    static constexpr float kHeight = 1.8f;
    static constexpr eng::Vec3 kBodyCenter{0.0f, 0.76f, 0.0f};
    static constexpr float kBodyHeight = 1.52f;
    static constexpr float kBodyRadius = 0.3f;
    static constexpr eng::Vec3 kHeadCenter{0.0f, 1.66f, 0.0f};
    static constexpr float kHeadRadius = 0.17f;
};

namespace models {

/// Builds a soldier below `root`; the meshes are shared by every soldier.
SoldierParts soldier(eng::GameObject& root);

} // namespace models
} // namespace content
