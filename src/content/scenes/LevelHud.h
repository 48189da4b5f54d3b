#pragma once
// The screens of the level scene: the intro's side overlays, the play panel (countdown, coins,
// health, rounds, zoom slider, pause button, the first level's hints), the shared "AddScore"
// label, the pause, level-complete and level-failed panels, the intro's skip button, the
// touch rig and the two fades. Everything is laid out for 1920 × 1080 and keeps to the edges
// on other landscape screens.

namespace eng {
class GameObject;
class Scene;
} // namespace eng

class GameManager;
class Score_Count;

namespace content {

/// Canvas sort orders of the level scene, bottom to top. From 1000 up canvases draw after the
/// overlay pass, over the scope and its black sides, so the intro's captions, the touch
/// buttons, the numbers at the edges and the panels stay readable while scoped.
struct LevelLayers {
    static constexpr int kIntro = 1000;
    static constexpr int kTouch = 1001;
    static constexpr int kHud = 1002;
    static constexpr int kPanels = 1003;
    static constexpr int kFades = 2000;
};

/// What the rig's intro steps need from the screens.
struct LevelScreens {
    /// The skip button, inactive; its click skips the intro on the rig.
    eng::GameObject* skipButton = nullptr;
    /// The screen's event routing, inactive until the intro ends.
    eng::GameObject* eventSystem = nullptr;
};

/// What the intro's overlays say about the level played.
struct LevelFacts {
    /// Index of the level (0 to 7).
    int index = 0;
    /// Kills that complete it, and its time limit in seconds.
    int targets = 0;
    int seconds = 0;
};

/// Builds the level's screens into `scene` for the level `facts` describe and sets the
/// references of `gm` and `score` to them; the panel buttons call `gm`'s object, the skip
/// button calls `rig`.
LevelScreens buildLevelScreens(eng::Scene& scene, GameManager& gm, Score_Count& score,
                               eng::GameObject& rig, const LevelFacts& facts);

} // namespace content
