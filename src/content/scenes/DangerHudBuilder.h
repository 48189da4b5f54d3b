#pragma once
// The in-level warnings of danger put together: the arrows that point at each shooter round
// the crosshair, the call-out when the squad opens fire, and the low-health pulse, vignette
// and heartbeat.

namespace eng {
class GameObject;
class Image;
} // namespace eng

class GameManager;

namespace content {

/// The low-health vignette over the whole screen, on `hud` (built before the play panel, so
/// the numbers lie over it).
eng::Image& addLowHealthVignette(eng::GameObject& hud);
/// Builds the arrows, the call-out and the low-health warning into the play panel `play`;
/// `vignette` is the one addLowHealthVignette made, the health fill is `gm`'s.
void buildDangerHud(eng::GameObject& play, eng::Image& vignette, GameManager& gm);

} // namespace content
