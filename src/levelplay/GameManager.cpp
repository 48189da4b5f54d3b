#include "GameManager.h"

#include "AdFacade.h"
#include "Helper.h"
#include "LevelManager.h"
#include "Links.h"
#include "LoadingSlot.h"
#include "ScreenSteps.h"
#include "Triggers.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/ui/Label.h"

#include <cstdlib>

namespace {

// Used for both the binding and the repeating call, which must name the same method.
constexpr const char* kTimeCalculation = "TimeCalculation";

void activate(const eng::Handle<eng::GameObject>& object) {
    if (object) object->setActive(true);
}

// One field of the countdown: at least two digits, a minus sign kept in front.
std::string twoDigits(int value) {
    // Widened before taking the absolute value, so even the smallest int does not overflow. For -5
    // the digits become "05" and the result "-05".
    std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return value < 0 ? "-" + digits : digits;
}

} // namespace

void GameManager::bindMethods(eng::MethodBinder<GameManager>& m) {
    m.bind("StartGame", &GameManager::StartGame);
    m.bind(kTimeCalculation, &GameManager::TimeCalculation);
    m.bind("LevelComplete", &GameManager::LevelComplete);
    m.bind("LevelFailed", &GameManager::LevelFailed);
    m.bind("CommonInLevelCompleteAndFailed", &GameManager::CommonInLevelCompleteAndFailed);
    m.bind("GamePlayPanel", &GameManager::GamePlayPanel);
    m.bind("PausePanel", &GameManager::PausePanel);
    m.bind("LevelCompletePanel", &GameManager::LevelCompletePanel);
    m.bind("LevelFailedPanel", &GameManager::LevelFailedPanel);
    m.bind("LoadScene", &GameManager::LoadScene);
    m.bind("ActivateScene", &GameManager::ActivateScene);
}

std::string GameManager::countdownText(int minutes, int seconds) {
    return twoDigits(minutes) + ":" + twoDigits(seconds);
}

void GameManager::onCreate() {
    // Set at creation, so that other components can find the manager from their own onStart.
    Instance = this;
}

void GameManager::onStart() {
    activate(fromBlack);
    if (coinTxt) coinTxt->text = std::to_string(engine().prefs().getInt(Helper::PrefKeys::Cash, 0));
    // Shows the clock once before play; while isGame is false nothing is counted down.
    TimeCalculation();
}

void GameManager::StartGame() {
    isGame = true;
    gameStarted = true;
    // Without a level manager the time already held by this component is used.
    if (LevelManager* levels = LevelManager::Instance()) time = levels->GetTime();
    activate(gamePlayPanel);
    invokeRepeating(kTimeCalculation, 0.0f, 1.0f);
}

void GameManager::TimeCalculation() {
    mint = time / 60;
    sec = time % 60;
    if (timeTxt) timeTxt->text = countdownText(mint, sec);
    if (!isGame) return;
    time = time - 1;
    if (time > 0) return;
    // The panel that says the time ran out must not sit over a clock that still shows a second.
    mint = 0;
    sec = 0;
    if (timeTxt) timeTxt->text = countdownText(mint, sec);
    LevelFailed();
}

void GameManager::LevelComplete() {
    if (completeReached) return;
    completeReached = true;
    CommonInLevelCompleteAndFailed();
    activate(levelCompletePanel);
    eng::PrefStore& prefs = engine().prefs();
    // The unlock follows the level that was played, also when the stored one is not in the
    // catalogue and the first level stood in for it.
    const LevelManager* levels = LevelManager::Instance();
    const int played = levels && levels->PlayedLevel() >= 0
                           ? levels->PlayedLevel() + 1
                           : prefs.getInt(Helper::PrefKeys::Level, 0);
    prefs.setInt(indexedKey(Helper::PrefKeys::Level, played), 1);
    // A win is on disk before any ad or panel: a kill or a crash after it keeps it.
    prefs.save();
}

void GameManager::LevelFailed() {
    // A walker left at its goal (after the win, too) calls this on every frame.
    if (failedReached) return;
    failedReached = true;
    CommonInLevelCompleteAndFailed();
    activate(levelFailedPanel);
    engine().prefs().save();
}

void GameManager::CommonInLevelCompleteAndFailed() {
    isGame = false;
    // Ends the repeating countdown, so it cannot fail a level that is already decided.
    cancelInvoke();
    // Zoom is a toggle, so it is called only while zoomed in; otherwise it would open the scope.
    if (isZooming) zoomOff();
    // Lets one ad request through per level. A walker at the end of his path calls LevelFailed
    // every frame, and without this check each call would ask again.
    if (isAdShow) return;
    isAdShow = true;
    if (AdFacade* ads = AdFacade::instance.get()) ads->Interstitial_Pallo_First();
}

void GameManager::GamePlayPanel(int btn) {
    if (btn != 1) return;
    click();
    activate(pausePanel);
    engine().time().timeScale = 0.0f;
    eng::AudioListener::setVolume(engine(), 0.0f);
    isGame = false;
    // A paused player may well close the app from outside.
    engine().prefs().save();
}

void GameManager::PausePanel(int btn) {
    switch (btn) {
    case 1:
        leaveFor(Helper::Scenes::MainMenu);
        break;
    case 2:
        if (pausePanel)
            if (auto* animator = pausePanel->getComponent<eng::Animator>())
                animator->setTrigger(kHideTrigger);
        engine().time().timeScale = 1.0f;
        eng::AudioListener::setVolume(engine(), 1.0f);
        // Lets the countdown go on from the second at which it was paused.
        isGame = true;
        break;
    case 3:
        leaveFor(Helper::Scenes::Levels);
        break;
    default:
        break;
    }
    // Comes after the switch because the handled buttons put the volume back to 1 first, which
    // makes the click audible.
    click();
}

void GameManager::LevelCompletePanel(int btn) {
    switch (btn) {
    case 1:
        leaveFor(Helper::Scenes::MainMenu);
        break;
    case 2:
        leaveFor(Helper::Scenes::Levels);
        break;
    case 3:
        leaveFor(Helper::Scenes::LevelSelection);
        break;
    default:
        break;
    }
    click();
}

void GameManager::LevelFailedPanel(int btn) {
    switch (btn) {
    case 1:
        leaveFor(Helper::Scenes::MainMenu);
        break;
    case 2:
        leaveFor(Helper::Scenes::Levels);
        break;
    default:
        break;
    }
    click();
}

void GameManager::LoadScene(const std::string& scene) {
    operation = screens::loadHeld(engine(), scene);
    activate(toBlack);
}

void GameManager::ActivateScene() {
    screens::openGate(operation);
}

void GameManager::click() {
    screens::click(buttonClickSound);
}

void GameManager::leaveFor(const char* scene) {
    // A paused level must not carry its frozen clock and silence into the screens that follow:
    // their fades and clicks need both back at 1.
    engine().time().timeScale = 1.0f;
    eng::AudioListener::setVolume(engine(), 1.0f);
    if (AdFacade* ads = AdFacade::instance.get()) ads->Interstitial_Google_First();
    // The real destination is left here for the loading scene, which is what gets loaded next.
    LoadingSlot::Scene = scene;
    LoadScene(Helper::Scenes::Loading);
}

void GameManager::zoomOff() {
    if (WeaponHandlerLink* weapon = WeaponHandlerLink::on(player.get())) weapon->Zoom();
}
