#pragma once
// The gun shop scene of the build list.

namespace eng {
class Scene;
}

namespace content {

/// "3.GunSelection": the five rifles on a turntable, their prices and locks, and the message
/// for a player short of coins.
void buildGunSelectionScene(eng::Scene& scene);

} // namespace content
