#pragma once
// Math conventions of the engine: y up, z forward, x right; Euler angles in degrees applied
// z, then x, then y, read back in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr Vec3 kVecUp{0.0f, 1.0f, 0.0f};
constexpr Vec3 kVecForward{0.0f, 0.0f, 1.0f};
constexpr Vec3 kVecRight{1.0f, 0.0f, 0.0f};
constexpr Quat kQuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

namespace math {

/// Rotation from Euler angles in degrees: z first, then x, then y.
Quat euler(float xDeg, float yDeg, float zDeg);
/// Rotation from Euler angles in degrees (x, y, z components).
inline Quat euler(const Vec3& deg) {
    return euler(deg.x, deg.y, deg.z);
}
/// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 eulerAngles(const Quat& q);
/// Rotation whose forward (+z) is `forward` and whose up leans to `up`; identity for zero forward.
Quat lookRotation(const Vec3& forward, const Vec3& up = kVecUp);
/// Rotation of `angleDeg` degrees about `axis`.
Quat angleAxis(float angleDeg, const Vec3& axis);
/// Spherical interpolation along the shorter arc, t clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
/// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
Quat nlerp(const Quat& a, const Quat& b, float t);
/// Angle in degrees between two rotations.
float angle(const Quat& a, const Quat& b);
/// Rotates `from` towards `to` by at most maxDeg degrees.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDeg);

/// Clamps v to [lo, hi].
inline float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
/// Clamps v to [0, 1].
inline float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
/// Linear interpolation with t clamped to [0, 1].
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
/// Linear interpolation of vectors with t clamped to [0, 1].
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * clamp01(t);
}
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);
/// Moves current towards target by at most maxDelta.
float moveTowards(float current, float target, float maxDelta);
/// Moves a point towards target by at most maxDistance.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
/// Wraps t into [0, length).
float repeat(float t, float length);
/// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float currentDeg, float targetDeg);
/// Wraps an angle in degrees into [0, 360).
inline float wrapAngle(float deg) {
    return repeat(deg, 360.0f);
}
/// Wraps an angle in degrees into (-180, 180].
float wrapAngle180(float deg);
/// -1 for negative values, else 1.
inline float sign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}
/// True when a and b differ by less than a small relative epsilon.
bool approximately(float a, float b);
/// Critically damped smoothing towards target; velocity is kept by the caller. Seconds.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
/// Angle in degrees between two directions.
float angleBetween(const Vec3& a, const Vec3& b);

} // namespace math
} // namespace eng
