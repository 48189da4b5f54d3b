#pragma once
// The main menu: the coins, play (on to the level selection), the music switch kept in
// "sound", the rate and more-games links, and the exit confirmation that the back key opens.
// It is the only screen that starts, pauses or stops the audio service's music.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>

namespace eng {
class AsyncLoad;
class Label;
} // namespace eng

class MainMenu : public eng::Component {
    ENG_COMPONENT(MainMenu, eng::Component)
  public:
    /// Fade-in object, activated at start.
    eng::Handle<eng::GameObject> fromBlack;
    /// Fade-out object, activated when play starts the load of the level selection.
    eng::Handle<eng::GameObject> toBlack;
    /// The exit confirmation, with a quit button (code 1) and a cancel button (code 2).
    eng::Handle<eng::GameObject> exitPanel;
    /// Shows the coins.
    eng::Handle<eng::Label> coinTxt;
    /// Web address the rate button opens.
    std::string rateUsUrl;
    /// Web address the more-games button opens.
    std::string moreGamesUrl;
    /// The button shown while the music is on, and the one shown while it is off.
    eng::Handle<eng::GameObject> soundEnableBtn;
    eng::Handle<eng::GameObject> soundDisableBtn;
    /// Button click.
    eng::AudioClipPtr buttonClickSound;
    /// The load of the level selection that Play started, held at its gate.
    std::shared_ptr<eng::AsyncLoad> operation;

    /// Play button: click, load the level selection behind the fade to black.
    void Play();
    /// Rate button: opens `rateUsUrl`; no click.
    void RateUs();
    /// More-games button: opens `moreGamesUrl`; no click.
    void MoreGames();
    /// The music switch (both of its buttons): toggles the music and "sound", then clicks.
    void Sound();
    /// Exit panel buttons: 1 quits the app, 2 hides the panel; every code clicks.
    void Exit(int btn);
    /// Opens the gate of the load that Play started; the fade to black calls it when it ends.
    void ActivateScene();

    void onStart() override;
    void onUpdate() override;

    static void bindMethods(eng::MethodBinder<MainMenu>& m);

  private:
    void stopMusicIfOff();

    bool firstFrameDone_ = false;
};
