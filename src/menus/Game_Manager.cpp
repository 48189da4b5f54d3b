#include "Game_Manager.h"

#include "levelplay/AdFacade.h"
#include "levelplay/Score_Count.h"
#include "levelplay/ScreenSteps.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"

#include <string>

namespace {

constexpr const char* kTotalScoreKey = "TotalScore";
// The build list keeps the main menu at index 1.
constexpr int kMenuSceneIndex = 1;

// Clears the run's score only; the accumulated total and its stored value stay as they are.
void resetScore() {
    if (Score_Count* score = Score_Count::Instance()) score->score = 0;
}

} // namespace

void Game_Manager::bindMethods(eng::MethodBinder<Game_Manager>& m) {
    m.bind("Menu", &Game_Manager::Menu);
    m.bind("Retry", &Game_Manager::Retry);
    m.bind("SorryExit", &Game_Manager::SorryExit);
    m.bind("LevelComplete", &Game_Manager::LevelComplete);
    // The bound name leads to the string form, so a control passes a clip's name, not a clip.
    m.bind("PlaySound", &Game_Manager::PlaySoundNamed);
    m.bind("Show_Inter_GoogleFirst", &Game_Manager::Show_Inter_GoogleFirst);
    m.bind("Show_Inter_PalloFirst", &Game_Manager::Show_Inter_PalloFirst);
}

void Game_Manager::onCreate() {
    instance = this;
}

void Game_Manager::onStart() {
    screens::setActive(fromBlack, true);
    audioSource = getComponent<eng::AudioSource>();
    resetScore();
}

void Game_Manager::Menu() {
    eng::Engine& e = engine();
    eng::AudioListener::setPaused(e, false);
    e.time().timeScale = 1.0f;
    Score_Count* score = Score_Count::Instance();
    if (score) e.prefs().setInt(kTotalScoreKey, score->TotalScore);
    e.prefs().save();
    e.scenes().load(kMenuSceneIndex);

    // What follows acts on the scene being left, until the switch at the end of the frame.
    e.time().timeScale = 1.0f;
    screens::setActive(GamePlay, false);
    screens::setActive(MainMenu, true);
    screens::setActive(PauseMenu, false);
    screens::setActive(LevelCleared, false);
    screens::setActive(GameOverobj, false);
    if (score) {
        if (eng::Label* total = score->totalscore.get())
            total->text = std::to_string(score->TotalScore);
        score->score = 0;
    }
}

void Game_Manager::Retry() {
    eng::Engine& e = engine();
    eng::AudioListener::setPaused(e, false);
    // Reloads by the active index, so the same code restarts whichever scene holds this manager.
    e.scenes().load(e.scenes().activeIndex());
    game = true;
    e.time().timeScale = 1.0f;
    screens::setActive(GamePlay, true);
    screens::setActive(PauseMenu, false);
    screens::setActive(LevelCleared, false);
    screens::setActive(GameOverobj, false);
    resetScore();
}

void Game_Manager::SorryExit() {
    screens::setActive(Sorrypanel, false);
}

void Game_Manager::LevelComplete() {
    game = false;
    // Scaled time stands still from here until Menu or Retry sets the scale back to 1.
    engine().time().timeScale = 0.0f;
    screens::setActive(LevelCleared, true);
    screens::setActive(GamePlay, false);
}

void Game_Manager::PlaySound(const eng::AudioClipPtr& clip) {
    if (eng::AudioSource* source = audioSource.get()) source->playOneShot(clip);
}

// The gunshot is compared first, so it wins if both clips have the same name.
void Game_Manager::PlaySoundNamed(const std::string& clipName) {
    if (gunShootingAudio && gunShootingAudio->name() == clipName) {
        PlaySound(gunShootingAudio);
        return;
    }
    if (const eng::AudioSource* source = audioSource.get())
        if (source->clip() && source->clip()->name() == clipName) {
            PlaySound(source->clip());
            return;
        }
    eng::Log::warning("Game_Manager.PlaySound: no clip named \"" + clipName + "\" here");
}

void Game_Manager::Show_Inter_GoogleFirst() {
    if (AdFacade* ads = AdFacade::instance.get()) ads->Interstitial_Google_First();
}

void Game_Manager::Show_Inter_PalloFirst() {
    if (AdFacade* ads = AdFacade::instance.get()) ads->Interstitial_Pallo_First();
}
