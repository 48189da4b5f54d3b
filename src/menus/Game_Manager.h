#pragma once
// The older all-in-one manager: it switches a set of panels directly instead of loading the
// menu scenes, resets and stores the score, restarts or leaves the level scene, freezes the
// game on a cleared level, plays one-shots and forwards two interstitial requests. No game
// code calls it; the controls of the scenes that carry it do.
// Inventory: no scene of the game places it; the menu scenes and the level controller do its work.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace eng {
class AudioSource;
}

class Game_Manager : public eng::Component {
    ENG_COMPONENT(Game_Manager, eng::Component)
  public:
    /// The last manager created.
    static inline eng::Handle<Game_Manager> instance;

    // Panels. The menu panels share their names with the screens they once stood for.
    eng::Handle<eng::GameObject> LevelCleared;
    eng::Handle<eng::GameObject> GameOverobj;
    eng::Handle<eng::GameObject> PauseMenu;
    eng::Handle<eng::GameObject> Loading;
    eng::Handle<eng::GameObject> MainMenu;
    eng::Handle<eng::GameObject> LevelSelection;
    eng::Handle<eng::GameObject> SceneSelection;
    eng::Handle<eng::GameObject> GunSelection;
    eng::Handle<eng::GameObject> GamePlay;
    eng::Handle<eng::GameObject> Sorrypanel;
    eng::Handle<eng::GameObject> Discription;
    eng::Handle<eng::GameObject> ShootButton;
    // Lock markers, held for the scenes.
    eng::Handle<eng::GameObject> LockLevel1;
    eng::Handle<eng::GameObject> LockLevel2;
    eng::Handle<eng::GameObject> LockLevel3;
    eng::Handle<eng::GameObject> LockLevel4;
    eng::Handle<eng::GameObject> LockLevel5;
    eng::Handle<eng::GameObject> gunLock2;
    eng::Handle<eng::GameObject> gunLock3;
    eng::Handle<eng::GameObject> gunLock4;
    eng::Handle<eng::GameObject> gunLock5;
    // Sound toggle pictures and the toggle button, held for the scenes.
    eng::Handle<eng::GameObject> Soundon;
    eng::Handle<eng::GameObject> Sound0ff;
    eng::Handle<eng::GameObject> soundbutton;
    /// Gun objects, held for the scenes.
    std::vector<eng::Handle<eng::GameObject>> Guns;
    bool Isscene1 = false;
    bool Isscene2 = false;
    bool IsAttack = false;
    bool Iszoom = false;
    bool menu = false;
    int levelNum = 6;
    /// A level run is in progress: set by Retry, cleared by LevelComplete; nothing reads it.
    bool game = false;
    eng::Handle<eng::GameObject> quitDialog;
    /// The audio source of this manager's own object, found at start.
    eng::Handle<eng::AudioSource> audioSource;
    eng::AudioClipPtr gunShootingAudio;
    std::vector<eng::Handle<eng::GameObject>> sideBlureImg;
    /// Fade-in object, activated at start.
    eng::Handle<eng::GameObject> fromBlack;

    /// The last manager created, or nullptr.
    static Game_Manager* Instance() { return instance.get(); }

    /// Leaves for the menu scene (build index 1), storing the total score.
    void Menu();
    /// Reloads the current scene, running at time scale 1.
    void Retry();
    /// Hides the sorry panel.
    void SorryExit();
    /// Freezes the game (time scale 0) and shows the level-cleared panel.
    void LevelComplete();
    /// Plays `clip` once on this object's audio source.
    void PlaySound(const eng::AudioClipPtr& clip);
    /// The by-name form of PlaySound: the clip named `clipName` among those this manager
    /// holds (`gunShootingAudio`, its audio source's clip); an unknown name logs one line.
    void PlaySoundNamed(const std::string& clipName);
    /// Asks the ad facade for an interstitial, primary network first.
    void Show_Inter_GoogleFirst();
    /// Asks the ad facade for an interstitial, second network first.
    void Show_Inter_PalloFirst();

    void onCreate() override;
    void onStart() override;

    static void bindMethods(eng::MethodBinder<Game_Manager>& m);
};
