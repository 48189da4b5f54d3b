#include "MainMenu.h"

#include "levelplay/Helper.h"
#include "levelplay/ScreenSteps.h"
#include "levelplay/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"

#include <string>

namespace {

// The stored value is 1 for silence, so a missing key, which reads as 0, means music on.
constexpr int kMusicOff = 1;
constexpr int kMusicOn = 0;
constexpr int kQuitButton = 1;
constexpr int kCancelButton = 2;

// Looked up at each use and null when there is no sound service, so callers test the result and
// the menu works without music.
eng::AudioSource* music() {
    SoundManager* sound = SoundManager::Instance.get();
    return sound ? sound->GetBGMAudioSource() : nullptr;
}

} // namespace

void MainMenu::bindMethods(eng::MethodBinder<MainMenu>& m) {
    m.bind("Play", &MainMenu::Play);
    m.bind("RateUs", &MainMenu::RateUs);
    m.bind("MoreGames", &MainMenu::MoreGames);
    m.bind("Sound", &MainMenu::Sound);
    m.bind("Exit", &MainMenu::Exit);
    m.bind("ActivateScene", &MainMenu::ActivateScene);
}

void MainMenu::onStart() {
    screens::setActive(fromBlack, true);
    eng::PrefStore& prefs = engine().prefs();
    if (coinTxt) coinTxt->text = std::to_string(prefs.getInt(Helper::PrefKeys::Cash, 0));
    // Only the off state touches the buttons; for music on, the scene's own button states are
    // kept.
    if (prefs.getInt(Helper::PrefKeys::Sound, 0) == kMusicOff) {
        screens::setActive(soundEnableBtn, false);
        screens::setActive(soundDisableBtn, true);
    }
    // Covers a source that is already playing; the first onUpdate repeats this for one that starts
    // later.
    stopMusicIfOff();
}

void MainMenu::onUpdate() {
    if (!firstFrameDone_) {
        // An audio service built in this same scene starts its music at its own first step,
        // which may come after ours: by the first frame every first step has run.
        firstFrameDone_ = true;
        stopMusicIfOff();
    }
    const eng::Input* input = eng::Input::find(engine());
    if (!input || !input->keyDown(eng::Key::Escape)) return;
    eng::GameObject* panel = exitPanel.get();
    // While the panel is open Escape does nothing, not even a click; the panel's own buttons close
    // it.
    if (!panel || panel->activeSelf()) return;
    screens::click(buttonClickSound);
    screens::setActive(exitPanel, true);
}

void MainMenu::Play() {
    screens::click(buttonClickSound);
    operation = screens::loadHeld(engine(), Helper::Scenes::LevelSelection);
    screens::setActive(toBlack, true);
}

void MainMenu::RateUs() {
    engine().openUrl(rateUsUrl);
}

void MainMenu::MoreGames() {
    engine().openUrl(moreGamesUrl);
}

void MainMenu::Sound() {
    eng::PrefStore& prefs = engine().prefs();
    const int stored = prefs.getInt(Helper::PrefKeys::Sound, 0);
    if (stored == kMusicOff) {
        screens::setActive(soundEnableBtn, true);
        screens::setActive(soundDisableBtn, false);
        prefs.setInt(Helper::PrefKeys::Sound, kMusicOn);
        // A paused source resumes where it stopped; a stopped one starts from the beginning.
        if (eng::AudioSource* bgm = music()) bgm->play();
    } else if (stored == kMusicOn) {
        screens::setActive(soundEnableBtn, false);
        screens::setActive(soundDisableBtn, true);
        prefs.setInt(Helper::PrefKeys::Sound, kMusicOff);
        if (eng::AudioSource* bgm = music()) bgm->pause();
    }
    prefs.save();
    screens::click(buttonClickSound);
}

void MainMenu::Exit(int btn) {
    if (btn == kCancelButton) screens::setActive(exitPanel, false);
    if (btn == kQuitButton) engine().requestQuit();
    screens::click(buttonClickSound);
}

void MainMenu::stopMusicIfOff() {
    if (engine().prefs().getInt(Helper::PrefKeys::Sound, 0) != kMusicOff) return;
    if (eng::AudioSource* bgm = music()) bgm->stop();
}

void MainMenu::ActivateScene() {
    screens::openGate(operation);
}
