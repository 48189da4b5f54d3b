#pragma once
// Sizes that Bullet can work with (physics room only).

#include <algorithm>
#include <cmath>

namespace eng::physics {

/// Smallest extent of a shape, in units; smaller (or invalid) sizes are raised to it.
constexpr float kMinExtent = 0.001f;
/// Bullet's usual collision margin, in units.
constexpr float kMargin = 0.04f;

/// A usable extent: positive, finite, at least kMinExtent.
inline float usable(float v) {
    float a = std::fabs(v);
    return std::isfinite(a) ? std::max(a, kMinExtent) : kMinExtent;
}

} // namespace eng::physics
