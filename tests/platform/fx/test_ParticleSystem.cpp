// The engine's particle pool: its limits and recycling, ageing on the game clock, the shape of
// a burst, and bursts that follow the run's seed without touching the game's random source.

#include "platform/core/Engine.h"
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using eng::ParticleBurst;
using eng::ParticleSystem;
using eng::Vec3;

ParticleBurst puff(int count = 10) {
    ParticleBurst b;
    b.count = count;
    b.lifeMin = 0.5f;
    b.lifeMax = 1.0f;
    return b;
}

std::vector<eng::Particle> copy(const ParticleSystem& fx) {
    return {fx.particles().begin(), fx.particles().end()};
}

bool same(const std::vector<eng::Particle>& a, const std::vector<eng::Particle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].position != b[i].position || a[i].velocity != b[i].velocity ||
            a[i].life != b[i].life || a[i].sizeStart != b[i].sizeStart)
            return false;
    return true;
}

TEST(ParticlePool, NeverGrowsPastItsCapacityAndRecyclesItsOldest) {
    ParticleSystem fx(16);
    const eng::Particle* storage = fx.particles().data();
    ParticleBurst old = puff(12);
    old.lifeMin = old.lifeMax = 0.2f;
    ParticleBurst fresh = puff(12);
    fresh.lifeMin = fresh.lifeMax = 5.0f;
    fresh.colorStart = {1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(fx.emit(old, Vec3(0.0f), {0, 1, 0}), 12);
    EXPECT_EQ(fx.emit(fresh, Vec3(1.0f), {0, 1, 0}), 12);
    EXPECT_EQ(fx.particles().size(), 16u);
    EXPECT_EQ(fx.recycled(), 8);
    EXPECT_EQ(fx.particles().data(), storage) << "the pool allocates once";
    int freshLive = 0;
    for (const eng::Particle& p : fx.particles())
        freshLive += p.colorStart.x == 1.0f && p.colorStart.y == 0.0f ? 1 : 0;
    EXPECT_EQ(freshLive, 12) << "the new burst shows whole";
    // A burst larger than the pool fills it and no more.
    EXPECT_EQ(fx.emit(puff(100), Vec3(0.0f), {0, 1, 0}), 16);
    EXPECT_EQ(fx.particles().size(), 16u);
}

int countColored(const ParticleSystem& fx, float red) {
    int n = 0;
    for (const eng::Particle& p : fx.particles())
        n += p.colorStart.x == red ? 1 : 0;
    return n;
}

// Short sparks into a pool full of long smoke must not take each other's places, and the
// birth order that picks the victims survives steps and wrap-arounds.
TEST(ParticlePool, AFullPoolShowsEachFreshBurstWholeAndGivesUpTheOldestFirst) {
    ParticleSystem fx(32);
    ParticleBurst smoke = puff(32);
    smoke.lifeMin = smoke.lifeMax = 50.0f;
    smoke.colorStart.x = 0.1f;
    fx.emit(smoke, Vec3(0.0f), {0, 1, 0});
    fx.step(0.1f);
    ParticleBurst later = puff(8);
    later.lifeMin = later.lifeMax = 50.0f;
    later.colorStart.x = 0.2f;
    fx.emit(later, Vec3(0.0f), {0, 1, 0});
    EXPECT_EQ(countColored(fx, 0.1f), 24) << "the first smoke gave way";
    fx.step(0.1f);
    for (int round = 0; round < 20; ++round) { // many times round the pool
        ParticleBurst sparks = puff(12);
        sparks.lifeMin = sparks.lifeMax = 0.05f + 0.01f * static_cast<float>(round);
        sparks.colorStart.x = 0.5f + 0.01f * static_cast<float>(round);
        fx.emit(sparks, Vec3(0.0f), {0, 1, 0});
        EXPECT_EQ(countColored(fx, sparks.colorStart.x), 12) << "round " << round;
        if (round == 0) {
            EXPECT_EQ(countColored(fx, 0.1f), 12) << "the oldest went first";
            EXPECT_EQ(countColored(fx, 0.2f), 8);
        }
        if (round % 3 == 0) fx.step(0.01f);
    }
    EXPECT_EQ(fx.particles().size(), 32u);
    fx.step(100.0f);
    EXPECT_TRUE(fx.particles().empty());
    fx.emit(later, Vec3(0.0f), {0, 1, 0});
    EXPECT_EQ(countColored(fx, 0.2f), 8) << "an emptied pool starts over";
}

TEST(ParticlePool, AgesOnTheClockItIsGivenAndRetiresEachParticleAtItsLife) {
    ParticleSystem fx;
    ParticleBurst b = puff(20);
    b.lifeMin = 0.4f;
    b.lifeMax = 0.8f;
    fx.emit(b, Vec3(0.0f), {0, 0, 1});
    fx.step(0.0f); // a pause
    EXPECT_EQ(fx.particles().size(), 20u);
    for (const eng::Particle& p : fx.particles())
        EXPECT_EQ(p.age, 0.0f);
    fx.step(0.39f);
    EXPECT_EQ(fx.particles().size(), 20u);
    fx.step(0.2f);
    for (const eng::Particle& p : fx.particles())
        EXPECT_LT(p.age, p.life);
    fx.step(0.25f);
    EXPECT_TRUE(fx.particles().empty());
}

TEST(ParticlePool, EngineStepsItOnTheScaledClockAndASceneUnloadEmptiesIt) {
    eng::Engine engine;
    engine.scenes().addScene("0.First", [](eng::Scene&) {});
    engine.scenes().addScene("1.Second", [](eng::Scene&) {});
    engine.scenes().load(0);
    engine.frame(0.0f);
    ParticleSystem& fx = ParticleSystem::of(engine);
    EXPECT_EQ(&ParticleSystem::of(engine), &fx);
    ParticleBurst b = puff(5);
    b.lifeMin = b.lifeMax = 10.0f;
    fx.emit(b, Vec3(0.0f), {0, 1, 0});
    engine.time().timeScale = 0.25f;
    engine.frame(0.1f);
    ASSERT_EQ(fx.particles().size(), 5u);
    EXPECT_NEAR(fx.particles()[0].age, 0.025f, 1e-5f);
    engine.scenes().load(1);
    engine.frame(0.1f);
    EXPECT_TRUE(fx.particles().empty());
}

TEST(ParticleBursts, FlyWithinTheirConeAndFallAndSlowAsTheyAreTold) {
    ParticleSystem fx;
    ParticleBurst b = puff(200);
    b.spreadDegrees = 20.0f;
    b.speedMin = 2.0f;
    b.speedMax = 4.0f;
    b.startRadius = 0.5f;
    const Vec3 at{3.0f, 1.0f, -2.0f};
    fx.emit(b, at, {0.0f, 0.0f, 5.0f});
    for (const eng::Particle& p : fx.particles()) {
        const float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 4.0f + 1e-4f);
        EXPECT_GE(p.velocity.z / speed, std::cos(glm::radians(20.0f)) - 1e-4f);
        EXPECT_LE(glm::length(p.position - at), 0.5f + 1e-4f);
        EXPECT_GE(p.life, 0.5f);
        EXPECT_LE(p.life, 1.0f);
    }
    // No direction: every way. Gravity pulls down, drag slows.
    fx.clear();
    b.gravity = 10.0f;
    b.drag = 2.0f;
    fx.emit(b, at, Vec3(0.0f));
    float up = 0.0f, down = 0.0f;
    for (const eng::Particle& p : fx.particles())
        (p.velocity.y > 0.0f ? up : down) += 1.0f;
    EXPECT_GT(up, 50.0f);
    EXPECT_GT(down, 50.0f);
    const eng::Particle before = fx.particles()[0];
    fx.step(0.1f);
    const eng::Particle after = fx.particles()[0];
    EXPECT_NEAR(after.velocity.y, before.velocity.y * 0.8f - 1.0f, 1e-4f);
    EXPECT_NEAR(after.velocity.x, before.velocity.x * 0.8f, 1e-4f);
}

TEST(ParticleBursts, BadInputBearsNothing) {
    ParticleSystem fx;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(fx.emit(puff(0), Vec3(0.0f), {0, 1, 0}), 0);
    EXPECT_EQ(fx.emit(puff(-3), Vec3(0.0f), {0, 1, 0}), 0);
    EXPECT_EQ(fx.emit(puff(), Vec3(nan, 0.0f, 0.0f), {0, 1, 0}), 0);
    EXPECT_EQ(fx.emitAlong(puff(), Vec3(0.0f), Vec3(nan), 4.0f, {0, 1, 0}), 0);
    EXPECT_EQ(fx.emitAlong(puff(), Vec3(0.0f), Vec3(1.0f), 0.0f, {0, 1, 0}), 0);
    EXPECT_TRUE(fx.particles().empty());
    // A direction of NaN sprays every way rather than making NaN particles.
    fx.emit(puff(), Vec3(0.0f), Vec3(nan));
    for (const eng::Particle& p : fx.particles())
        EXPECT_TRUE(std::isfinite(p.velocity.x + p.velocity.y + p.velocity.z));
}

TEST(ParticleBursts, LaidAlongASegmentAtTheirDensity) {
    ParticleSystem fx;
    ParticleBurst b = puff();
    b.speedMin = b.speedMax = 0.0f;
    EXPECT_EQ(fx.emitAlong(b, {0, 0, 0}, {0, 0, 10}, 3.0f, {0, 1, 0}), 30);
    float lo = 10.0f, hi = 0.0f;
    for (const eng::Particle& p : fx.particles()) {
        lo = std::min(lo, p.position.z);
        hi = std::max(hi, p.position.z);
    }
    EXPECT_NEAR(lo, 10.0f / 60.0f, 1e-4f) << "evenly along the whole segment";
    EXPECT_NEAR(hi, 10.0f - 10.0f / 60.0f, 1e-4f);
    EXPECT_EQ(fx.emitAlong(b, {0, 0, 0}, {0, 0, 0.01f}, 3.0f, {0, 1, 0}), 1);
}

// Replays show the same: the same seed and the same bursts make the same particles, whatever
// else burst in the frame; another seed makes others; the game's own random source is left
// exactly where it was.
TEST(ParticleSeed, SameSeedSameSmokeOtherSeedOtherSmokeAndTheGamesRandomUntouched) {
    auto run = [](std::uint64_t seed, bool extraBurst) {
        ParticleSystem fx;
        fx.setSeed(seed);
        fx.step(0.5f);
        if (extraBurst) fx.emit(puff(3), {9, 9, 9}, {1, 0, 0});
        fx.emit(puff(), {1, 2, 3}, {0, 1, 0});
        fx.step(0.1f);
        std::vector<eng::Particle> out;
        for (const eng::Particle& p : fx.particles())
            if (glm::length(p.position - Vec3(1, 2, 3)) < 5.0f) out.push_back(p);
        return out;
    };
    EXPECT_TRUE(same(run(7, false), run(7, false)));
    EXPECT_TRUE(same(run(7, false), run(7, true)));
    EXPECT_FALSE(same(run(7, false), run(8, false)));

    // The same burst a moment later, or somewhere else, differs too.
    ParticleSystem fx;
    fx.setSeed(7);
    fx.emit(puff(), {1, 2, 3}, {0, 1, 0});
    const auto first = copy(fx);
    fx.clear();
    fx.step(1.0f / 60.0f);
    fx.emit(puff(), {1, 2, 3}, {0, 1, 0});
    EXPECT_FALSE(same(first, copy(fx)));

    eng::Engine engine;
    engine.random().setSeed(42);
    eng::Random reference(42);
    ParticleSystem::of(engine).emit(puff(50), Vec3(0.0f), {0, 1, 0});
    engine.frame(0.1f);
    EXPECT_EQ(engine.random().nextU32(), reference.nextU32());
}

} // namespace
