#pragma once
// The eight levels, one builder each, in level order.

#include "LevelBuild.h"

#include <array>

namespace content::levels {

using LevelBuilder = LevelBuild (*)(eng::Scene& scene);

LevelBuild buildOutpost(eng::Scene& scene);
LevelBuild buildPatrol(eng::Scene& scene);
LevelBuild buildConvoy(eng::Scene& scene);
LevelBuild buildBorder(eng::Scene& scene);
LevelBuild buildAirDrop(eng::Scene& scene);
LevelBuild buildDepot(eng::Scene& scene);
LevelBuild buildRidge(eng::Scene& scene);
LevelBuild buildLastStand(eng::Scene& scene);

/// The builders in level order: index i builds the level numbered i + 1.
inline const std::array<LevelBuilder, 8>& levelBuilders() {
    static const std::array<LevelBuilder, 8> all{buildOutpost, buildPatrol,   buildConvoy,
                                                 buildBorder,  buildAirDrop,  buildDepot,
                                                 buildRidge,   buildLastStand};
    return all;
}

} // namespace content::levels
