/*
 * Draws all its numbers from one 64-bit state that nextU32 advances; the integer, float, rotation
 * and point draws are built on it. Reseeding resets both fields, so the same calls repeat their
 * results. Rejection loops use a varying number of raw draws, which shifts what later calls
 * receive.
 */
#include "Random.h"

#include <cmath>

namespace eng {

void Random::setSeed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the generator to pass through all 2^64 states.
    inc_ = (seed << 1u) | 1u;
    nextU32();
    state_ += seed ^ 0x9e3779b97f4a7c15ULL;
    nextU32();
}

std::uint32_t Random::nextU32() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first because hi - lo can overflow int. With span 3 the limit below is 1: r = 0 is
    // redrawn, leaving 4294967295 values, a multiple of 3.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
    // Rejection keeps the distribution even for spans that do not divide 2^32.
    std::uint32_t limit = (0u - span) % span;
    std::uint32_t r;
    do {
        r = nextU32();
    } while (r < limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

float Random::range(float lo, float hi) {
    constexpr float kMax = 16777215.0f; // 2^24 - 1: both ends reachable
    float t = static_cast<float>(nextU32() >> 8u) / kMax;
    return lo + (hi - lo) * t;
}

Quat Random::rotation() {
    // Shoemake's uniform quaternion.
    float u1 = value(), u2 = range(0.0f, 6.2831853f), u3 = range(0.0f, 6.2831853f);
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(
        Quat(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)));
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

} // namespace eng
