#pragma once
// Per rifle model: where its moving parts rest and how far they travel. The model builder and
// the clips both read it, so the clips move the parts from where they really are.

#include "RifleModels.h"
#include "platform/core/MathUtil.h"

namespace content::rifledesign {

struct Design {
    eng::Vec3 boltRest;
    float boltTravel; ///< how far the bolt or handle comes back, units along -z
    bool boltTurns;   ///< the handle lifts before the bolt comes back
    eng::Vec3 magRest;
    eng::Vec3 shellPort;
    eng::Vec3 muzzle;
};

/// The design of model `model`, already checked to be in range.
const Design& design(int model);
/// `model` when in range; otherwise writes one log line naming `what` and gives 0.
int checkedModel(int model, const char* what);

} // namespace content::rifledesign
