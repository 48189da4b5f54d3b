#pragma once
// The in-level combat read-outs put together: hit markers, the head-shot call-out, the targets
// readout and the damage flash.

namespace eng {
class GameObject;
}

namespace content {

/// Builds the markers, the call-out, the targets readout and the damage flash into the play
/// panel `play`; `healthBox` is the health bar's box that shakes.
void buildCombatHud(eng::GameObject& play, eng::GameObject& healthBox);

} // namespace content
