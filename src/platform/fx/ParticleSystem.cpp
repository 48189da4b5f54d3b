#include "ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace eng {
namespace {

// SplitMix64's finaliser: spreads every input bit over the output.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}

std::uint64_t bits(float f) {
    std::uint32_t u = 0; // the browser's library has no bit_cast yet
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// The directions a burst flies in, worked out once per burst: round `axis` (a unit vector, or
// zero for every way) within `degrees`, uniform over the cap.
struct Cone {
    Vec3 axis{0.0f}, u{0.0f}, v{0.0f};
    float cosMax = 1.0f;

    Cone(const Vec3& unitAxis, float degrees) : axis(unitAxis) {
        if (axis == Vec3(0.0f)) return;
        cosMax = std::cos(glm::radians(std::clamp(degrees, 0.0f, 180.0f)));
        const Vec3 helper = std::abs(axis.y) < 0.9f ? kVecUp : kVecRight;
        u = glm::normalize(glm::cross(helper, axis));
        v = glm::cross(axis, u);
    }

    Vec3 draw(Random& random) const {
        if (axis == Vec3(0.0f))
            return glm::normalize(random.insideUnitSphere() + Vec3(0.0f, 1e-3f, 0.0f));
        const float z = 1.0f - random.value() * (1.0f - cosMax);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const float phi = random.range(0.0f, 6.2831853f);
        return axis * z + u * (r * std::cos(phi)) + v * (r * std::sin(phi));
    }
};

// One particle of `burst` into `p`, born at `at`.
void spawn(Particle& p, const ParticleBurst& burst, const Vec3& at, const Cone& cone,
           std::uint32_t layerBit, Random& random) {
    const Vec3 jitter =
        burst.startRadius > 0.0f ? random.insideUnitSphere() * burst.startRadius : Vec3(0.0f);
    p.position = at + jitter;
    const Vec3 way = cone.draw(random); // drawn before the speed: the stream's order is fixed
    p.velocity = way * random.range(burst.speedMin, std::max(burst.speedMin, burst.speedMax));
    p.life = std::max(random.range(burst.lifeMin, std::max(burst.lifeMin, burst.lifeMax)), 1e-3f);
    const float scale = 1.0f + random.range(-burst.sizeJitter, burst.sizeJitter);
    p.sizeStart = std::max(burst.sizeStart * scale, 0.0f);
    p.sizeEnd = std::max(burst.sizeEnd * scale, 0.0f);
    p.colorStart = burst.colorStart;
    p.colorEnd = burst.colorEnd;
    p.gravity = burst.gravity;
    p.drag = burst.drag;
    p.stretch = burst.stretch;
    p.layerBit = layerBit;
    p.blend = burst.blend;
}

} // namespace

ParticleSystem::ParticleSystem(int capacity) : capacity_(std::max(capacity, 1)) {
    live_.reserve(static_cast<std::size_t>(capacity_));
}

ParticleSystem& ParticleSystem::of(Engine& engine) {
    if (ParticleSystem* p = engine.service<ParticleSystem>()) return *p;
    return engine.addService(std::make_unique<ParticleSystem>());
}

const ParticleSystem* ParticleSystem::find(const Engine& engine) {
    return engine.service<ParticleSystem>();
}

Particle& ParticleSystem::slot() {
    if (live_.size() < static_cast<std::size_t>(capacity_)) return live_.emplace_back();
    // Full: the pool is in birth order from oldest_, so the oldest goes, and never one born
    // earlier in the same burst.
    ++recycled_;
    Particle& p = live_[oldest_];
    oldest_ = oldest_ + 1 < live_.size() ? oldest_ + 1 : 0;
    p = Particle{};
    return p;
}

std::uint64_t ParticleSystem::burstSeed(const ParticleBurst& burst, const Vec3& position) const {
    std::uint64_t h = mix(seed_, static_cast<std::uint64_t>(std::llround(clock_ * 1e6)));
    h = mix(h, bits(position.x) | bits(position.y) << 32);
    h = mix(h, bits(position.z) | bits(burst.sizeStart) << 32);
    return mix(h, static_cast<std::uint64_t>(burst.count) << 8 |
                      static_cast<std::uint64_t>(burst.blend));
}

int ParticleSystem::emit(const ParticleBurst& burst, const Vec3& position, const Vec3& direction,
                         int layer) {
    if (burst.count <= 0 || !std::isfinite(position.x + position.y + position.z)) return 0;
    const float len = glm::length(direction);
    const Vec3 axis = len > 1e-6f && std::isfinite(len) ? direction / len : Vec3(0.0f);
    Random random(burstSeed(burst, position));
    const std::uint32_t bit = 1u << (static_cast<unsigned>(layer) & 31u);
    const Cone cone(axis, burst.spreadDegrees);
    const int n = std::min(burst.count, capacity_);
    for (int i = 0; i < n; ++i)
        spawn(slot(), burst, position, cone, bit, random);
    return n;
}

int ParticleSystem::emitAlong(const ParticleBurst& burst, const Vec3& from, const Vec3& to,
                              float perUnit, const Vec3& direction, int layer) {
    const float length = glm::length(to - from);
    if (!std::isfinite(length + perUnit) || perUnit <= 0.0f) return 0;
    const int n = std::clamp(static_cast<int>(length * perUnit), 1, capacity_);
    const float len = glm::length(direction);
    const Vec3 axis = len > 1e-6f && std::isfinite(len) ? direction / len : Vec3(0.0f);
    Random random(burstSeed(burst, from));
    const std::uint32_t bit = 1u << (static_cast<unsigned>(layer) & 31u);
    const Cone cone(axis, burst.spreadDegrees);
    for (int i = 0; i < n; ++i)
        spawn(slot(), burst,
              glm::mix(from, to, (static_cast<float>(i) + 0.5f) / static_cast<float>(n)), cone, bit,
              random);
    return n;
}

void ParticleSystem::step(float dt) {
    if (!(dt > 0.0f)) return;
    clock_ += dt;
    // Oldest first again, then the living close up in order: new births append in birth order.
    std::rotate(live_.begin(), live_.begin() + static_cast<std::ptrdiff_t>(oldest_), live_.end());
    oldest_ = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Particle& p = live_[i];
        p.age += dt;
        if (p.age >= p.life) continue;
        p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
        p.velocity.y -= p.gravity * dt;
        p.position += p.velocity * dt;
        if (kept != i) live_[kept] = p;
        ++kept;
    }
    live_.resize(kept);
}

void ParticleSystem::afterUpdate(Engine& engine) {
    step(engine.time().deltaTime);
}

void ParticleSystem::sceneUnloading(Engine&, Scene&) {
    clear();
}

} // namespace eng
