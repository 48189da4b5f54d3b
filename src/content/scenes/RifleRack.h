#pragma once
// The five rifles of the player rig, in gun-index order, each with its model on the weapon
// camera's layer, its clip player, sounds, templates, crosshair and scope.

namespace eng {
class GameObject;
}

namespace content {

/// Adds the five rifles under the rig's head.
void addRifles(eng::GameObject& head);

} // namespace content
