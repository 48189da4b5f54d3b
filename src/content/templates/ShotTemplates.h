#pragma once
// The short-lived objects of a shot: the bullet, the spent case, the impact effects (what flies
// off the scenery a bullet strikes, a puff where it strikes a body, motes that hang there), the
// debug line of a bullet's stretch, and the hit sounds that go with them.

#include "platform/core/Template.h"

namespace content::templates {

/// Name of an impact's sound child, as the hit receivers name theirs.
inline constexpr const char* kSoundHitName = "SoundHit";

/// A bullet: the bullet component with `damage`, a rigid body without gravity, a tracer
/// streak and a wake in bullet time; its scenery impact is set.
const eng::Template& bullet(int damage);
/// A spent brass case with a small collider and a rigid body, on the effects layer.
const eng::Template& shellCase();
/// What the struck scenery throws off along its normal (dust, splinters or sparks, by what it
/// is), with a hit sound.
const eng::Template& dustImpact();
/// A red puff off a struck body along the normal.
const eng::Template& bodyImpact();
/// Motes that hang a while where a body was struck (a hit receiver's lingering effect).
const eng::Template& bodyMist();
/// A thin line between two points (the bullet's stretch when it draws them).
const eng::Template& debugLine();

} // namespace content::templates
