#pragma once
// The collision layers the game uses and the masks built from them. A scene object's layer
// (0–31) picks one bit; a mask admits the layers whose bits it holds.

#include <cstdint>

namespace eng {

/// Ordinary scenery, enemies and bodies.
constexpr int kLayerDefault = 0;
/// Never struck by ray casts on the default mask (triggers, helpers).
constexpr int kLayerIgnoreRaycast = 2;
/// Impact effects, spent cases and other debris the bullet flies through.
constexpr int kLayerEffects = 4;
/// Trigger volumes the bullet flies through.
constexpr int kLayerTriggers = 26;
/// The player's own colliders, so that shots leave the rig.
constexpr int kLayerPlayer = 27;
/// Scenery that bullets pass but bodies still collide with (foliage, nets).
constexpr int kLayerWalkThrough = 29;

/// The mask bit of one layer; 0 for a layer outside 0–31.
constexpr std::uint32_t layerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
}

/// Every layer.
constexpr std::uint32_t kMaskAll = 0xffffffffu;
/// What ray casts admit unless told otherwise: every layer but the ignore-ray-cast one.
constexpr std::uint32_t kDefaultRaycastMask = kMaskAll & ~layerBit(kLayerIgnoreRaycast);
/// The bullet's stretch test: leaves out the layers that shots pass through.
constexpr std::uint32_t kBulletWalkThroughMask =
    kMaskAll & ~(layerBit(kLayerIgnoreRaycast) | layerBit(kLayerEffects) |
                 layerBit(kLayerTriggers) | layerBit(kLayerPlayer) | layerBit(kLayerWalkThrough));

static_assert(kBulletWalkThroughMask == 0xD3FFFFEBu);
static_assert(static_cast<std::int32_t>(kBulletWalkThroughMask) == -738197525);

/// A signed 32-bit mask as scenes store it (e.g. -738197525) as the engine's mask.
constexpr std::uint32_t maskFromInt(std::int32_t mask) {
    return static_cast<std::uint32_t>(mask);
}

} // namespace eng
