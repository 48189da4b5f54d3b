#pragma once
// The short-lived objects of a shot: the bullet, the spent case, the impact effects (dust where
// a bullet strikes scenery, red where it strikes a body), the debug line of a bullet's stretch,
// and the hit sounds that go with them.

#include "platform/core/Template.h"

namespace content::templates {

/// Name of an impact's sound child, as the hit receivers name theirs.
inline constexpr const char* kSoundHitName = "SoundHit";

/// A bullet: the bullet component with `damage`, a rigid body without gravity and a tracer
/// streak; its dust impact for scenery is set.
const eng::Template& bullet(int damage);
/// A spent brass case with a small collider and a rigid body, on the effects layer.
const eng::Template& shellCase();
/// Dust and chips thrown off the struck surface along its normal, with a hit sound.
const eng::Template& dustImpact();
/// A red spray off a struck body along the normal.
const eng::Template& bodyImpact();
/// A thin line between two points (the bullet's stretch when it draws them).
const eng::Template& debugLine();

} // namespace content::templates
