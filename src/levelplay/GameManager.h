#pragma once
// The controller of one level run: the panels, the countdown, the start of play when the intro
// ends, the two ends of a run with what they store, the pause, and the panel buttons that leave
// the level through the loading screen. Every other component of the level scene reaches it
// through `Instance`.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class AsyncLoad;
class Image;
class Label;
class Slider;
} // namespace eng

/// Button codes of the level controller's panels.
struct PanelCodes {
    static constexpr int kPause = 1;
    static constexpr int kMenu = 1;
    static constexpr int kResume = 2;
    static constexpr int kPlayAgain = 2;
    static constexpr int kRetry = 2;
    static constexpr int kRestart = 3;
    static constexpr int kLevelSelection = 3;
};

class GameManager : public eng::Component {
    ENG_COMPONENT(GameManager, eng::Component)
  public:
    /// The registered controller of the current level scene; the last one created wins.
    static inline eng::Handle<GameManager> Instance;

    /// Fade-in object, activated at scene start.
    eng::Handle<eng::GameObject> fromBlack;
    /// Fade-out object, activated when a scene load starts.
    eng::Handle<eng::GameObject> toBlack;
    /// Pause panel; its animator has the trigger "hide".
    eng::Handle<eng::GameObject> pausePanel;
    /// The in-play controls (with the pause button); shown when play starts.
    eng::Handle<eng::GameObject> gamePlayPanel;
    eng::Handle<eng::GameObject> levelCompletePanel;
    eng::Handle<eng::GameObject> levelFailedPanel;
    /// Shows the coins ("cash") as read at scene start.
    eng::Handle<eng::Label> coinTxt;
    /// Shows the countdown as minutes:seconds.
    eng::Handle<eng::Label> timeTxt;
    /// The zoom slider's object and the slider itself, both driven by the rifle.
    eng::Handle<eng::GameObject> sliderObject;
    eng::Handle<eng::Slider> slider;
    /// The player's health bar, filled by the health holder.
    eng::Handle<eng::Image> playerHealthImg;
    /// The intro's side overlays, each with an animator that has the trigger "hide".
    std::vector<eng::Handle<eng::GameObject>> sideBlurImg;
    /// The enemies' gunshot, played through the audio service.
    eng::AudioClipPtr gunShootingSound;
    /// The player rig: weapon handler, aim controller, intro animator.
    eng::Handle<eng::GameObject> player;
    /// Play is running: from the start of play until a pause or the end of the run.
    bool isGame = false;
    /// Play has started; set once, never cleared.
    bool gameStarted = false;
    /// When set, the end step toggles the scope off; a scene value.
    bool isZooming = false;
    /// Button click, also used by the intro's skip button.
    eng::AudioClipPtr buttonClickSound;
    /// Kills in this run; only the enemies change it.
    int enemyKillCounter = 0;
    /// The end-of-level interstitial has been asked for in this run.
    bool isAdShow = false;
    /// LevelComplete and LevelFailed have run: a later call of the same end changes nothing.
    bool completeReached = false;
    bool failedReached = false;
    /// Minutes and seconds last shown.
    int mint = 0;
    int sec = 0;
    /// Seconds left.
    int time = 0;
    /// The load started by LoadScene.
    std::shared_ptr<eng::AsyncLoad> operation;

    /// Starts play when the intro ends: countdown from the level's limit, play panel shown.
    void StartGame();
    /// One countdown tick (each second of scaled time while playing).
    void TimeCalculation();
    /// Ends the run as won: complete panel, next level unlocked.
    void LevelComplete();
    /// Ends the run as lost: failed panel.
    void LevelFailed();
    /// The step both ends share: play and countdown stop, one interstitial per run.
    void CommonInLevelCompleteAndFailed();
    /// Play panel buttons: 1 pauses.
    void GamePlayPanel(int btn);
    /// Pause panel buttons: 1 menu, 2 resume, 3 restart.
    void PausePanel(int btn);
    /// Level-complete panel buttons: 1 menu, 2 play again, 3 level selection.
    void LevelCompletePanel(int btn);
    /// Level-failed panel buttons: 1 menu, 2 retry.
    void LevelFailedPanel(int btn);
    /// Starts loading `scene` held at its gate and fades to black.
    void LoadScene(const std::string& scene);
    /// Opens the gate of the load that LoadScene started; the scene calls it when the fade ends.
    void ActivateScene();

    void onCreate() override;
    void onStart() override;

    static void bindMethods(eng::MethodBinder<GameManager>& m);

    /// The countdown's text of minutes and seconds, each at least two digits ("01:00", "100:00").
    static std::string countdownText(int minutes, int seconds);

  private:
    void click();
    void leaveFor(const char* scene);
    void zoomOff();
};
