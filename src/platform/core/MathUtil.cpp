/*
 * Rotation, angle and easing helpers that take and return degrees, converting to radians inside.
 * Rotations treat +z as forward, and both blends take the shorter way round. Degenerate input such
 * as a zero-length axis or an empty range gets a fixed result instead of a division by zero.
 */
#include "MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace eng::math {
namespace {
constexpr float kRad = 3.14159265358979323846f / 180.0f;
}

Quat euler(float xDeg, float yDeg, float zDeg) {
    Quat qx = glm::angleAxis(xDeg * kRad, kVecRight);
    Quat qy = glm::angleAxis(yDeg * kRad, kVecUp);
    Quat qz = glm::angleAxis(zDeg * kRad, kVecForward);
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    // eulerAngles relies on this order.
    return qy * qx * qz;
}

Vec3 eulerAngles(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q)); // m[col][row]
    // For this order m[2][1] is minus the sine of the pitch. The clamp keeps rounding from pushing
    // asin out of its domain.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // looking straight up or down: fold the roll into the yaw
        // Here the cosine of the pitch is near zero, so yaw and roll cannot be told apart. Pitch
        // 90, yaw 30, roll 10 comes back as 90, 20, 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapAngle(x / kRad), wrapAngle(y / kRad), wrapAngle(z / kRad)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return kQuatIdentity;
    Vec3 z = forward / len;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) { // up parallel to forward: pick any perpendicular
        // The substitute axis depends on z.y so that it is not parallel to forward as well.
        x = glm::cross(std::abs(z.y) < 0.9f ? kVecUp : kVecRight, z);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat angleAxis(float angleDeg, const Vec3& axis) {
    float len = glm::length(axis);
    if (len < 1e-9f) return kQuatIdentity;
    return glm::angleAxis(angleDeg * kRad, axis / len);
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, bb, t));
}

Quat nlerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    // b and -b are the same rotation; flipping the sign picks the shorter arc and keeps opposite
    // values from cancelling out halfway.
    Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
           a.z + (bb.z - a.z) * t);
    return glm::normalize(r);
}

float angle(const Quat& a, const Quat& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The dot product is the cosine of half the angle, hence the factor 2. Differences below about
    // 0.16 degrees read as 0, which makes rotateTowards snap to its target.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) / kRad;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDeg) {
    float total = angle(from, to);
    if (total <= 0.0f) return to;
    return slerp(from, to, std::min(1.0f, maxDeg / total));
}

float inverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    if (dist <= maxDistance || dist == 0.0f) return target;
    return current + d / dist * maxDistance;
}

float repeat(float t, float length) {
    float r = t - std::floor(t / length) * length;
    // Rounding can lift a tiny negative t to exactly length, which must read as 0. Otherwise -30
    // with length 360 gives 330.
    return r >= length ? 0.0f : std::clamp(r, 0.0f, length);
}

// The result lies above -180 and up to 180: from 350 to 10 is 20, and from 10 to 350 is -20.
float deltaAngle(float currentDeg, float targetDeg) {
    float d = repeat(targetDeg - currentDeg, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float wrapAngle180(float deg) {
    float d = repeat(deg, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

bool approximately(float a, float b) {
    // The tolerance is relative, one millionth of the larger value, so 0 and 1e-7 do not count as
    // equal.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-37f * 8.0f);
}

// Follows a critically damped spring, with e approximating exp(-x). The caller must keep velocity
// between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target; it then stops there with no velocity left
    // to swing back.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

float angleBetween(const Vec3& a, const Vec3& b) {
    float den = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (den < 1e-15f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / den, -1.0f, 1.0f)) / kRad;
}

} // namespace eng::math
