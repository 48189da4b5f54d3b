#pragma once
// The game's content: the scenes in build order, and the engine services the game needs.

namespace eng {
class Engine;
}

namespace content {

/// Adds every scene of the game to the engine's build list, in build order.
void registerScenes(eng::Engine& engine);

} // namespace content
