#pragma once
// The particle recipes of a shot: flashes and smoke at a muzzle, what flies off each kind of
// struck surface, the trail of a bullet filmed in bullet time. Few, bold and brief: an enemy's
// flash and smoke are sized to be found by eye at the far end of a level.

#include "platform/fx/ParticleBurst.h"

#include <span>

namespace content::effects {

/// What a bullet strikes, by the look of what flies off it.
enum class Surface { Dust, Wood, Metal, Body };

/// An enemy's shot: a flash, a few forward tongues of fire, a puff of smoke.
std::span<const eng::ParticleBurst> enemyMuzzle();
/// The player's shot at the rifle's muzzle, close to the eye: the flash (seen over the world
/// with the rifle) and the smoke (in the world, so it drifts through the scope too).
const eng::ParticleBurst& playerFlash();
const eng::ParticleBurst& playerSmoke();
/// What flies off a struck surface along its normal.
std::span<const eng::ParticleBurst> impact(Surface surface);
/// Motes that hang in the air where a soldier was struck.
const eng::ParticleBurst& bodyMist();
/// A bullet's wake in bullet time, laid along its path.
const eng::ParticleBurst& trail();

} // namespace content::effects
