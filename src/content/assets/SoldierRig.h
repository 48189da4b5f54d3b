#pragma once
// The soldier's joints at rest, local to their parents; the model is built on them and the pose
// timelines move them from there.

#include "platform/core/MathUtil.h"

namespace content::soldierrig {

inline constexpr eng::Vec3 kBody{0.0f, 0.0f, 0.0f};
inline constexpr eng::Vec3 kWaist{0.0f, 0.9f, 0.0f};
inline constexpr eng::Vec3 kLeftHip{-0.11f, 0.9f, 0.0f};
inline constexpr eng::Vec3 kRightHip{0.11f, 0.9f, 0.0f};
inline constexpr eng::Vec3 kNeck{0.0f, 0.62f, 0.0f};
inline constexpr eng::Vec3 kLeftShoulder{-0.27f, 0.55f, 0.0f};
inline constexpr eng::Vec3 kRightShoulder{0.27f, 0.55f, 0.0f};
/// The rifle at ease: held in front of the body, grip by the right hip, muzzle up to the left,
/// the butt clear of the thigh.
inline constexpr eng::Vec3 kRifleAtEase{0.15f, 0.059f, 0.246f};
inline constexpr eng::Vec3 kRifleAtEaseAngles{-38.4f, -39.8f, 0.0f};
/// Shoulder to the middle of the hand along an arm, units.
inline constexpr float kArmReach = 0.62f;
/// The muzzle, local to the rifle's grip.
inline constexpr eng::Vec3 kMuzzle{0.0f, 0.03f, 0.7f};

} // namespace content::soldierrig
