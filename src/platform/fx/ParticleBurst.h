#pragma once
// A recipe for a burst of particles: how many, how they fly out of a point round a direction,
// how long they live and how they look. Every range is drawn from the effects' own random
// stream, never from the game's.

#include "Particle.h"

namespace eng {

struct ParticleBurst {
    int count = 8;
    float speedMin = 1.0f, speedMax = 2.0f; ///< units per second along the drawn direction
    float spreadDegrees = 30.0f;            ///< half-angle of the cone round the direction
    float lifeMin = 0.3f, lifeMax = 0.6f;   ///< seconds
    float sizeStart = 0.1f, sizeEnd = 0.2f; ///< world units across
    float sizeJitter = 0.3f;                ///< share by which a particle's size may differ
    float startRadius = 0.0f;               ///< births scattered in a ball of this radius
    Vec4 colorStart{1.0f}, colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = 0.0f, drag = 0.0f, stretch = 0.0f;
    ParticleBlend blend = ParticleBlend::Alpha;
};

} // namespace eng
