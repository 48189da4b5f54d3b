#pragma once
// "5.Levels": the chosen level, switched on by the level catalogue (which keeps a record for
// every level), with the level controller, score, health, the player rig, the bullet-time camera,
// the screens, and the audio service and ad facade of their own.

namespace eng {
class Engine;
class Scene;
} // namespace eng

namespace content {

/// Index of the level the scene plays (the stored "level" minus 1; the first level when the
/// stored one is not a level, as the catalogue does).
int chosenLevelIndex(eng::Engine& engine);
/// Builds "5.Levels".
void buildLevelsScene(eng::Scene& scene);

} // namespace content
