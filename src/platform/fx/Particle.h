#pragma once
// One live particle of the engine's effects: a camera-facing puff, or a streak drawn along its
// velocity, that grows or shrinks and fades between two colours over its life.

#include "platform/core/MathUtil.h"

#include <cstdint>

namespace eng {

/// How a particle mixes with what lies behind it.
enum class ParticleBlend : std::uint8_t {
    Alpha,   ///< covers by its opacity (smoke, dust, splinters)
    Additive ///< adds light (flashes, sparks)
};

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};        ///< units per second
    float age = 0.0f;           ///< seconds lived
    float life = 1.0f;          ///< seconds it lives
    float sizeStart = 0.1f;     ///< world units across, at birth
    float sizeEnd = 0.1f;       ///< at death
    Vec4 colorStart{1.0f};      ///< sRGB and opacity, at birth
    Vec4 colorEnd{1.0f};        ///< at death
    float gravity = 0.0f;       ///< downward pull, units per second squared
    float drag = 0.0f;          ///< share of speed lost per second
    float stretch = 0.0f;       ///< streak length per unit of speed (seconds); 0 for a round puff
    std::uint32_t layerBit = 1; ///< the layer (as a bit) whose cameras see it
    ParticleBlend blend = ParticleBlend::Alpha;

    /// Share of the life gone, 0 to 1.
    float progress() const { return life > 0.0f ? age / life : 1.0f; }
    /// Size across now, world units.
    float size() const;
    /// Colour now, sRGB and opacity.
    Vec4 color() const;
};

} // namespace eng
