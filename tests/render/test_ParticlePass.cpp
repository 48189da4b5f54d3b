// The engine's particles on screen: where a camera sees them, hidden behind what stands in
// front, only on the camera's layers, and in one batch per blend mode however many there are.

#include "RenderFixture.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/scene/Color.h"

using namespace rtest;
using eng::PrimitiveShape;
using eng::Vec3;

namespace {

class ParticlePassTest : public RenderFixture {
  protected:
    // A still, long-lived puff: opaque for alpha, bright for additive.
    static eng::ParticleBurst still(eng::ParticleBlend blend, int count = 1) {
        eng::ParticleBurst b;
        b.count = count;
        b.speedMin = b.speedMax = 0.0f;
        b.lifeMin = b.lifeMax = 100.0f;
        b.sizeStart = b.sizeEnd = 1.0f;
        b.sizeJitter = 0.0f;
        b.colorStart = b.colorEnd = blend == eng::ParticleBlend::Alpha
                                        ? eng::colorFromHex(0x2060e0)
                                        : eng::colorFromHex(0xffa040);
        b.blend = blend;
        return b;
    }
    eng::ParticleSystem& fx() { return eng::ParticleSystem::of(engine); }
};

TEST_F(ParticlePassTest, APuffWhereTheCameraLooksAndNoneBehindAWall) {
    camera();
    plainLight();
    auto& wall = shape(PrimitiveShape::Box, {0.0f, 0.0f, 8.0f}, eng::colorFromHex(0x808080),
                       Vec3(20.0f, 20.0f, 0.2f));
    wall.lit = false;
    fx().emit(still(eng::ParticleBlend::Alpha), {0.0f, 0.0f, 5.0f}, Vec3(0.0f));
    draw();
    Px p = center();
    EXPECT_TRUE(near(p, 0x20, 0x60, 0xe0, 12)) << p;
    EXPECT_EQ(renderer().particlesDrawn(), 1);
    // The same puff beyond the wall is hidden by it.
    fx().clear();
    fx().emit(still(eng::ParticleBlend::Alpha), {0.0f, 0.0f, 12.0f}, Vec3(0.0f));
    draw();
    EXPECT_TRUE(near(center(), 0x80, 0x80, 0x80, 4)) << center();
}

TEST_F(ParticlePassTest, AdditiveLightBrightensAndACameraSeesOnlyItsLayers) {
    eng::Camera& cam = camera();
    plainLight();
    shape(PrimitiveShape::Box, {0.0f, 0.0f, 8.0f}, eng::colorFromHex(0x404040),
          Vec3(20.0f, 20.0f, 0.2f))
        .lit = false;
    fx().emit(still(eng::ParticleBlend::Additive), {0.0f, 0.0f, 5.0f}, Vec3(0.0f), 7);
    cam.cullingMask = ~(1u << 7);
    draw();
    EXPECT_TRUE(near(center(), 0x40, 0x40, 0x40, 4)) << center();
    cam.cullingMask = ~0u;
    draw();
    Px p = center();
    EXPECT_GT(p.r, 0xf0) << p;
    EXPECT_GT(p.g, 0x40 + 0x80) << p;
}

TEST_F(ParticlePassTest, ManyParticlesOfBothKindsTakeTwoDrawCalls) {
    camera();
    plainLight();
    eng::ParticleBurst smoke = still(eng::ParticleBlend::Alpha, 300);
    smoke.startRadius = 2.0f;
    eng::ParticleBurst sparks = still(eng::ParticleBlend::Additive, 300);
    sparks.startRadius = 2.0f;
    sparks.speedMin = sparks.speedMax = 1.0f;
    sparks.stretch = 0.05f;
    fx().emit(smoke, {0.0f, 0.0f, 10.0f}, Vec3(0.0f));
    fx().emit(sparks, {0.0f, 0.0f, 10.0f}, Vec3(0.0f));
    draw();
    EXPECT_EQ(renderer().particlesDrawn(), 600);
    EXPECT_EQ(renderer().particleDrawCalls(), 2);
}

} // namespace
