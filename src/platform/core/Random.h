#pragma once
// The one seedable random source of the game (PCG32: same seed, same sequence on every machine).

#include "MathUtil.h"

#include <cstdint>

namespace eng {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { setSeed(seed); }

    /// Restarts the sequence from a seed.
    void setSeed(std::uint64_t seed);
    /// Next raw 32-bit value.
    std::uint32_t nextU32();
    /// Integer in [lo, hi); lo when hi <= lo.
    int range(int lo, int hi);
    /// Float in [lo, hi], both ends included.
    float range(float lo, float hi);
    /// Float in [0, 1], both ends included.
    float value() { return range(0.0f, 1.0f); }
    /// Uniformly distributed rotation.
    Quat rotation();
    /// Point inside the unit sphere.
    Vec3 insideUnitSphere();
    /// Point inside the unit circle.
    Vec2 insideUnitCircle();

  private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

} // namespace eng
