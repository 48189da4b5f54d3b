#pragma once
// One keyframed channel of a timeline: what it writes (kind, target path, property) and its
// keys. Every kind stores its values as Vec4 so one sampler serves them all.

#include "platform/core/MathUtil.h"

#include <string>
#include <vector>

namespace eng {

/// A value at a time (seconds from the start of the timeline).
template <class T> struct Keyframe {
    float time = 0.0f;
    T value{};
};

enum class TrackKind {
    Position, ///< local position of the target
    Rotation, ///< local rotation of the target
    Active,   ///< active flag of the target, stepped
    Float,    ///< a named float property of an Animatable component on the target
    Color,    ///< a named colour property of an Animatable component on the target
};

struct Track {
    TrackKind kind = TrackKind::Position;
    /// Child path below the animated object ('/'-separated names); empty for the object itself.
    std::string path;
    /// Property name for Float and Color tracks.
    std::string property;
    /// Key times in seconds, ascending.
    std::vector<float> times;
    /// Key values: xyz position, xyzw quaternion, x > 0.5 for active, x for floats, rgba.
    std::vector<Vec4> values;

    /// Value at `seconds`: interpolated (slerp for rotations, stepped for active flags),
    /// held at the first and last key outside their range.
    Vec4 sample(float seconds) const;
    /// True when every key holds the same value, so the track reads the same at every time.
    bool constant() const;
    /// Sorts the keys by time, keeping the order of equal times.
    void sortKeys();
};

/// Quaternion stored in a track value.
inline Quat trackQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}
/// Track value that stores a quaternion.
inline Vec4 trackValue(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}

} // namespace eng
