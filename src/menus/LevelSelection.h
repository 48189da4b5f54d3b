#pragma once
// The level selection: one button per level, unlocked by the stored unlock keys; a pick
// stores "level" at once and shows the level's description, from which the player goes on to
// the gun shop or back. Its back button returns to the main menu.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class AsyncLoad;
class Label;
} // namespace eng

class LevelButtonData;

class LevelSelection : public eng::Component {
    ENG_COMPONENT(LevelSelection, eng::Component)
  public:
    /// Fade-in object, activated at start.
    eng::Handle<eng::GameObject> fromBlack;
    /// Fade-out object, activated when a scene load starts.
    eng::Handle<eng::GameObject> toBlack;
    /// Shows the picked level's description, with continue and back buttons.
    eng::Handle<eng::GameObject> descriptionPanel;
    /// The description text on that panel.
    eng::Handle<eng::Label> descriptionTxt;
    /// The level buttons in level order: index i is the level numbered i + 1.
    std::vector<eng::Handle<LevelButtonData>> levelButtonData;
    /// Button click.
    eng::AudioClipPtr buttonClickSound;
    /// The load started by LoadScene, held at its gate.
    std::shared_ptr<eng::AsyncLoad> operation;

    /// Level button `level` (counted from 1): stores "level", shows the description. A number
    /// without a button is ignored with one log line.
    void LevelSelect(int level);
    /// Back button: click, back to the main menu.
    void LevelSelectionBack();
    /// Description panel's continue button: click, on to the gun shop.
    void DescriptionPanelContinue();
    /// Description panel's back button: click, hide the panel ("level" keeps the pick).
    void DescriptionPanelBack();
    /// Starts loading `scene` held at its gate and fades to black.
    void LoadScene(const std::string& scene);
    /// Opens the gate of the load that LoadScene started; the fade to black calls it.
    void ActivateScene();

    void onStart() override;

    static void bindMethods(eng::MethodBinder<LevelSelection>& m);
};
