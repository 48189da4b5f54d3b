#include "ShotBursts.h"

#include "platform/scene/Color.h"

namespace content::effects {
namespace {

using eng::colorFromHex;
using eng::ParticleBlend;
using eng::ParticleBurst;

constexpr float kGravity = 9.81f;

// The fields every recipe sets, in the order of the struct, so each reads as one line.
ParticleBurst burst(int count, float speedMin, float speedMax, float spread, float lifeMin,
                    float lifeMax, float sizeStart, float sizeEnd, eng::Vec4 from, eng::Vec4 to,
                    float gravity, float drag, float stretch = 0.0f,
                    ParticleBlend blend = ParticleBlend::Alpha) {
    ParticleBurst b;
    b.count = count;
    b.speedMin = speedMin;
    b.speedMax = speedMax;
    b.spreadDegrees = spread;
    b.lifeMin = lifeMin;
    b.lifeMax = lifeMax;
    b.sizeStart = sizeStart;
    b.sizeEnd = sizeEnd;
    b.colorStart = from;
    b.colorEnd = to;
    b.gravity = gravity;
    b.drag = drag;
    b.stretch = stretch;
    b.blend = blend;
    return b;
}

const eng::Vec4 kFlash = colorFromHex(0xffe2a0);
const eng::Vec4 kFlashEnd = colorFromHex(0xff7a2a, 0.0f);
const eng::Vec4 kSmoke = colorFromHex(0xcfc8bc, 0.5f);
const eng::Vec4 kSmokeEnd = colorFromHex(0xe2dcd2, 0.0f);

const ParticleBurst kEnemyMuzzle[] = {
    burst(2, 0.0f, 0.5f, 40.0f, 0.06f, 0.09f, 1.3f, 0.7f, kFlash, kFlashEnd, 0.0f, 0.0f, 0.0f,
          ParticleBlend::Additive),
    burst(4, 14.0f, 22.0f, 12.0f, 0.05f, 0.08f, 0.18f, 0.1f, kFlash, kFlashEnd, 0.0f, 6.0f, 0.03f,
          ParticleBlend::Additive),
    burst(6, 0.6f, 1.8f, 35.0f, 1.1f, 1.8f, 0.5f, 2.4f, kSmoke, kSmokeEnd, -0.35f, 1.6f),
};

const ParticleBurst kPlayerFlash = burst(3, 0.0f, 1.0f, 25.0f, 0.04f, 0.06f, 0.16f, 0.09f, kFlash,
                                         kFlashEnd, 0.0f, 0.0f, 0.0f, ParticleBlend::Additive);
const ParticleBurst kPlayerSmoke = burst(5, 0.8f, 2.2f, 22.0f, 0.5f, 0.9f, 0.12f, 0.8f,
                                         colorFromHex(0xd8d2c6, 0.2f), kSmokeEnd, -0.3f, 2.5f);

const ParticleBurst kDust[] = {
    burst(7, 0.6f, 2.4f, 55.0f, 0.7f, 1.3f, 0.35f, 1.5f, colorFromHex(0xcdb68a, 0.75f),
          colorFromHex(0xd8c39a, 0.0f), 0.6f, 2.2f),
    burst(7, 2.5f, 5.0f, 40.0f, 0.4f, 0.7f, 0.08f, 0.06f, colorFromHex(0x9a8460),
          colorFromHex(0x9a8460, 0.6f), kGravity, 0.5f),
};
const ParticleBurst kWood[] = {
    burst(10, 3.0f, 6.5f, 50.0f, 0.45f, 0.8f, 0.05f, 0.04f, colorFromHex(0xb08858),
          colorFromHex(0x7a5a3a, 0.7f), kGravity, 0.8f, 0.035f),
    burst(3, 0.4f, 1.2f, 45.0f, 0.5f, 0.9f, 0.25f, 0.8f, colorFromHex(0xc8a878, 0.5f),
          colorFromHex(0xc8a878, 0.0f), 0.3f, 2.0f),
};
const ParticleBurst kMetal[] = {
    burst(12, 6.0f, 13.0f, 65.0f, 0.15f, 0.4f, 0.035f, 0.02f, colorFromHex(0xfff2b8),
          colorFromHex(0xff7a20, 0.0f), kGravity, 1.0f, 0.025f, ParticleBlend::Additive),
    burst(1, 0.0f, 0.0f, 0.0f, 0.05f, 0.07f, 0.45f, 0.2f, kFlash, kFlashEnd, 0.0f, 0.0f, 0.0f,
          ParticleBlend::Additive),
    burst(2, 0.3f, 0.8f, 40.0f, 0.6f, 1.0f, 0.25f, 0.9f, colorFromHex(0x8a8a88, 0.45f),
          colorFromHex(0xa0a09c, 0.0f), -0.2f, 2.0f),
};
const ParticleBurst kBody[] = {
    burst(8, 0.6f, 2.0f, 55.0f, 0.35f, 0.7f, 0.14f, 0.55f, colorFromHex(0x8e1f1a, 0.85f),
          colorFromHex(0xa8402f, 0.0f), 1.5f, 2.5f),
    burst(4, 0.4f, 1.2f, 60.0f, 0.5f, 0.9f, 0.2f, 0.7f, colorFromHex(0x6b6a4a, 0.5f),
          colorFromHex(0x8d8275, 0.0f), 0.2f, 2.0f),
};

const ParticleBurst kMist =
    burst(4, 0.05f, 0.25f, 80.0f, 1.2f, 2.2f, 0.2f, 0.9f, colorFromHex(0xa8402f, 0.22f),
          colorFromHex(0xb9b4aa, 0.0f), -0.15f, 0.5f);
// Six to a unit keep a whole filmed flight inside the pool; grown, they join into a line.
const ParticleBurst kTrail =
    burst(1, 0.0f, 0.1f, 90.0f, 0.45f, 0.7f, 0.1f, 0.35f, colorFromHex(0xf4ead6, 0.3f),
          colorFromHex(0xf4ead6, 0.0f), -0.05f, 0.5f);

} // namespace

std::span<const ParticleBurst> enemyMuzzle() {
    return kEnemyMuzzle;
}

const ParticleBurst& playerFlash() {
    return kPlayerFlash;
}

const ParticleBurst& playerSmoke() {
    return kPlayerSmoke;
}

std::span<const ParticleBurst> impact(Surface surface) {
    switch (surface) {
    case Surface::Wood:
        return kWood;
    case Surface::Metal:
        return kMetal;
    case Surface::Body:
        return kBody;
    case Surface::Dust:
        break;
    }
    return kDust;
}

const ParticleBurst& bodyMist() {
    return kMist;
}

const ParticleBurst& trail() {
    return kTrail;
}

} // namespace content::effects
