#pragma once
// The scene builders of the build list, one per scene.

namespace eng {
class Scene;
}

namespace content {

/// "0.Splash": the title on black, then on to the main menu.
void buildSplashScene(eng::Scene& scene);
/// "1.MainMenu": the menu over the drifting diorama.
void buildMainMenuScene(eng::Scene& scene);
/// "2.LevelSelection": eight level buttons with their locks and the level description.
void buildLevelSelectionScene(eng::Scene& scene);
/// "4.Loading": a second of progress bar and tip, then on to the scene named in the slot.
void buildLoadingScene(eng::Scene& scene);

} // namespace content
