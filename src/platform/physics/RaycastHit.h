#pragma once
// One ray-cast hit. The pointers name live components and stay valid for the rest of the
// frame in which the ray was cast; keep a Handle to hold on to them longer.

#include "platform/core/MathUtil.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    /// The collider struck.
    Collider* collider = nullptr;
    /// World point where the ray met the surface (within about a centimetre, as Bullet's
    /// convex ray test gives it).
    Vec3 point{0.0f};
    /// Surface normal there (world, unit length), facing back along the ray.
    Vec3 normal{0.0f};
    /// Distance from the ray's origin to the point, in units.
    float distance = 0.0f;
    /// Transform of the struck collider's object.
    Transform* transform = nullptr;
    /// The rigid body the struck collider belongs to, or nullptr.
    Rigidbody* rigidbody = nullptr;

    /// Scene object of the struck collider.
    GameObject& gameObject() const;
};

} // namespace eng
