#pragma once
// The engine's effects: a fixed pool of particles that bursts fill and time empties. It steps
// on the scaled game clock (bullet time slows it, a pause stands it still) after each frame's
// hooks, and empties when a scene unloads.
//
// Its randomness is its own: each burst draws from a stream seeded by the run's seed, the
// effects' clock, the burst's place and its recipe, never from the game's random source. So a
// replay shows the same smoke, and an effect seen or not seen can change no game outcome.
//
// A full pool recycles its oldest particles, one step each, so a fresh burst always shows whole.

#include "Particle.h"
#include "ParticleBurst.h"
#include "platform/core/EngineSystem.h"

#include <cstdint>
#include <span>
#include <vector>

namespace eng {

class ParticleSystem : public EngineSystem {
  public:
    static constexpr int kDefaultCapacity = 2048;

    explicit ParticleSystem(int capacity = kDefaultCapacity);

    /// The engine's particle system, made on first use.
    static ParticleSystem& of(Engine& engine);
    /// The engine's particle system, or nullptr when none was made.
    static const ParticleSystem* find(const Engine& engine);

    /// Seeds the effects' streams from the run's seed.
    void setSeed(std::uint64_t runSeed) { seed_ = runSeed; }
    /// Bursts `burst.count` particles out of `position` round `direction` (any length; zero
    /// sprays every way), seen by cameras of `layer` (0 to 31); gives how many were born.
    int emit(const ParticleBurst& burst, const Vec3& position, const Vec3& direction,
             int layer = 0);
    /// Lays particles along the segment from `from` to `to`, `perUnit` per world unit (at
    /// least one), each flying off as the burst says round `direction`; gives how many.
    int emitAlong(const ParticleBurst& burst, const Vec3& from, const Vec3& to, float perUnit,
                  const Vec3& direction, int layer = 0);
    /// Ages and moves every particle by `dt` seconds; the dead leave the pool.
    void step(float dt);
    /// Removes every particle.
    void clear() {
        live_.clear();
        oldest_ = 0;
    }

    /// The live particles, in no fixed order.
    std::span<const Particle> particles() const { return live_; }
    /// Most particles alive at once.
    int capacity() const { return capacity_; }
    /// Particles taken over by new ones because the pool was full, since the start.
    long recycled() const { return recycled_; }

    void afterUpdate(Engine& engine) override;
    void sceneUnloading(Engine& engine, Scene& scene) override;

  private:
    Particle& slot();
    std::uint64_t burstSeed(const ParticleBurst& burst, const Vec3& position) const;

    std::vector<Particle> live_; ///< in birth order, starting at oldest_ and wrapping
    std::size_t oldest_ = 0;
    int capacity_;
    long recycled_ = 0;
    std::uint64_t seed_ = 0;
    double clock_ = 0.0;
};

} // namespace eng
