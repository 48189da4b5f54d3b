#pragma once
// The shapes every renderer knows without a mesh. Each fills a unit box centred on its object,
// except the capsule (two units tall) and the plane (flat, facing up): scale the object to size.

#include <cstdint>

namespace eng {

enum class PrimitiveShape : std::uint8_t {
    Box,      ///< 1 × 1 × 1 cube
    Sphere,   ///< diameter 1
    Cylinder, ///< diameter 1, height 1, axis y
    Capsule,  ///< diameter 1, height 2 (hemispheres included), axis y
    Cone,     ///< base diameter 1 at y = -0.5, apex at y = +0.5
    Plane,    ///< 1 × 1 in x and z at y = 0, seen from above
};

/// Number of primitive shapes.
inline constexpr int kPrimitiveShapeCount = 6;

} // namespace eng
