#pragma once
// A cheap fingerprint of where an object stands: it changes whenever the object or one of its
// ancestors is moved, turned, scaled or reparented (physics room only).

#include "platform/core/GameObject.h"

#include <cstdint>

namespace eng::physics {

/// Fingerprint of the local poses from `object` up to, but not including, `stopAt`.
inline std::uint64_t poseSignature(const GameObject& object, const GameObject* stopAt = nullptr) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (const GameObject* o = &object; o && o != stopAt; o = o->parent()) {
        h ^= reinterpret_cast<std::uintptr_t>(o) + (std::uint64_t{o->transform().version()} << 32);
        // splitmix64 finaliser: every input bit reaches every output bit.
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        h ^= h >> 31;
    }
    return h;
}

} // namespace eng::physics
