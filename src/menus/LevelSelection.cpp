#include "LevelSelection.h"

#include "LevelButtonData.h"
#include "levelplay/Helper.h"
#include "levelplay/ScreenSteps.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <string>

namespace {
constexpr int kUnlocked = 1;
}

void LevelSelection::bindMethods(eng::MethodBinder<LevelSelection>& m) {
    m.bind("LevelSelect", &LevelSelection::LevelSelect);
    m.bind("LevelSelectionBack", &LevelSelection::LevelSelectionBack);
    m.bind("DescriptionPanelContinue", &LevelSelection::DescriptionPanelContinue);
    m.bind("DescriptionPanelBack", &LevelSelection::DescriptionPanelBack);
    m.bind("LoadScene", &LevelSelection::LoadScene);
    m.bind("ActivateScene", &LevelSelection::ActivateScene);
}

void LevelSelection::onStart() {
    screens::setActive(fromBlack, true);
    eng::PrefStore& prefs = engine().prefs();
    const std::string firstLevel = indexedKey(Helper::PrefKeys::Level, 0);
    // Written only when the key is absent, so a new store starts with one playable level and an
    // existing value is kept. It has to precede the loop, which reads this same key at i = 0.
    if (!prefs.hasKey(firstLevel)) prefs.setInt(firstLevel, kUnlocked);

    for (std::size_t i = 0; i < levelButtonData.size(); ++i) {
        // Unlock keys count from 0 while LevelSelect counts from 1: index 2 here is level 3. A
        // missing key reads as 0, and the button then stays as the scene set it.
        if (prefs.getInt(indexedKey(Helper::PrefKeys::Level, static_cast<int>(i)), 0) != kUnlocked)
            continue;
        LevelButtonData* data = levelButtonData[i].get();
        if (!data) continue;
        if (eng::Button* button = data->GetButton()) button->interactable = true;
        if (eng::GameObject* lock = data->GetLockImg()) lock->setActive(false);
    }
}

void LevelSelection::LevelSelect(int level) {
    // A binding with a number that has no button would store a level the catalogue cannot
    // play and read past the list: the pick is dropped whole.
    const int count = static_cast<int>(levelButtonData.size());
    if (level < 1 || level > count) {
        eng::Log::warning("LevelSelect(" + std::to_string(level) +
                          ") ignored: there is no level button with that number (1 to " +
                          std::to_string(count) + ")");
        return;
    }
    screens::click(buttonClickSound);
    engine().prefs().setInt(Helper::PrefKeys::Level, level);
    engine().prefs().save();
    const LevelButtonData* data = levelButtonData[static_cast<std::size_t>(level - 1)].get();
    if (descriptionTxt && data) descriptionTxt->text = data->GetDescription();
    screens::setActive(descriptionPanel, true);
}

void LevelSelection::LevelSelectionBack() {
    screens::click(buttonClickSound);
    LoadScene(Helper::Scenes::MainMenu);
}

void LevelSelection::DescriptionPanelContinue() {
    screens::click(buttonClickSound);
    LoadScene(Helper::Scenes::GunSelection);
}

void LevelSelection::DescriptionPanelBack() {
    screens::click(buttonClickSound);
    screens::setActive(descriptionPanel, false);
}

void LevelSelection::LoadScene(const std::string& scene) {
    // Each call replaces the held load, so ActivateScene acts on the latest one.
    operation = screens::loadHeld(engine(), scene);
    screens::setActive(toBlack, true);
}

void LevelSelection::ActivateScene() {
    screens::openGate(operation);
}
