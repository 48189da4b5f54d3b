#pragma once
// A small level scene: a controller with its panels and labels, a catalogue of two levels, the
// player rig with stand-ins for the weapon handler and the aim controller, score and health,
// an audio service, and a stand-in ad facade that records what it is asked.

#include "levelplay/AdFacade.h"
#include "levelplay/CutSceneManager.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "levelplay/Links.h"
#include "levelplay/Player_EnergyBar.h"
#include "levelplay/Score_Count.h"
#include "levelplay/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ControllerBuilder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "support/SlotsFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace leveltest {

class FakeAds : public AdFacade {
    ENG_COMPONENT(FakeAds, AdFacade)
  public:
    void Interstitial_Google_First() override { asked.push_back("google"); }
    void Interstitial_Pallo_First() override { asked.push_back("pallo"); }
    // Calls made through the facade's instance land here, and each newly built scene puts its own
    // fake in place.
    void onCreate() override { instance = this; }
    std::vector<std::string> asked;
};

/// Scopes like a rifle with an eight-level zoom list.
class FakeWeapon : public eng::Component, public WeaponHandlerLink {
    ENG_COMPONENT(FakeWeapon, eng::Component)
  public:
    static constexpr int kLastZoom = 7;
    void Zoom() override { zoomed = !zoomed; }
    // Only the sign of delta counts, and 0 counts as down: +3 at index 6 gives 7, a further +1
    // stays at 7, and 0 then gives 6. The index stays within 0 to kLastZoom.
    void ZoomAdjust(int delta) override {
        if (delta >= 1 && zoomIndex < kLastZoom) ++zoomIndex;
        if (delta <= 0 && zoomIndex > 0) --zoomIndex;
    }
    bool zoomed = false;
    int zoomIndex = 0;
};

// Keeps the latest setting and also the whole history, so a test can tell one switch from several;
// setting the same value twice adds two entries.
class FakeAim : public eng::Component, public AimLink {
    ENG_COMPONENT(FakeAim, eng::Component)
  public:
    void SetNoise(bool on) override {
        Noise = on;
        switches.push_back(on);
    }
    bool Noise = false;
    std::vector<bool> switches;
};

/// Stands in for the driving soldier, which the intro starts through its link.
class FakeDriver : public eng::Component, public DriverLink {
    ENG_COMPONENT(FakeDriver, eng::Component)
  public:
    void StartDriving() override { setEnabled(true); }
    bool ReachedCircuitEnd() const override { return false; }
};

/// A controller whose trigger "hide" moves it from "shown" to "hidden".
inline std::shared_ptr<const eng::AnimatorController> hideController() {
    // Both states have empty timelines, so what a test can observe is the state's name, which
    // animState() returns.
    eng::ControllerBuilder b("panel");
    b.trigger("hide");
    b.state("shown", eng::Timeline{});
    b.state("hidden", eng::Timeline{});
    b.transition("shown", "hidden").when(eng::AnimatorCondition::trigger("hide"));
    return b.build();
}

inline std::shared_ptr<const eng::AnimatorController> introController(std::string name,
                                                                      eng::Timeline timeline) {
    eng::ControllerBuilder b(std::move(name));
    b.state("intro", std::move(timeline));
    return b.build();
}

class LevelFixture : public test::SlotsFixture {
  protected:
    // Length of one frame in seconds. run() adds a half before it truncates, so a quotient just
    // under a whole number does not lose a frame: 0.3 seconds give 3 frames, and 0.12 give 1.
    static constexpr float kFrame = 0.1f;

    void SetUp() override {
        audio = eng::AudioSystem::install(engine).silentBackend();
        click = eng::AudioClip::generate("click", 8000, 0.05f, [](double) { return 0.1f; });
        engine.scenes().addScene(Helper::Scenes::MainMenu, [](eng::Scene&) {});
        engine.scenes().addScene(Helper::Scenes::LevelSelection, [](eng::Scene&) {});
        engine.scenes().addScene(Helper::Scenes::Loading, [](eng::Scene&) {});
        engine.scenes().addScene(Helper::Scenes::Levels, [this](eng::Scene& s) { build(s); });
    }

    /// Loads the level scene with "level" = `level` (nothing stored when absent).
    void loadLevel(std::optional<int> level = 1) {
        // Without a level the key is left untouched, so a number stored earlier in the same test
        // would still be there.
        if (level) engine.prefs().setInt(Helper::PrefKeys::Level, *level);
        engine.scenes().load(Helper::Scenes::Levels);
        engine.flush();
        // One frame of 0.1 seconds has therefore already passed when a test takes over, which
        // matters when it checks the level clock.
        engine.frame(kFrame); // first steps
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
    /// Runs frames until `seconds` of real time have passed.
    void run(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    GameManager& gm() { return *GameManager::Instance; }
    LevelManager& levels() { return *LevelManager::Instance(); }
    // Throws for a name that build() did not make, so a misspelt name fails the test at once.
    eng::GameObject& obj(const char* name) { return *objects.at(name); }
    bool active(const char* name) { return obj(name).activeSelf(); }
    std::string animState(const char* name) {
        return obj(name).getComponent<eng::Animator>()->currentStateName();
    }
    FakeWeapon& weapon() { return *obj("Player").getComponent<FakeWeapon>(); }
    FakeAim& aim() { return *obj("Player").getComponent<FakeAim>(); }
    std::vector<std::string>& adsAsked() { return obj("Ads").getComponent<FakeAds>()->asked; }
    // Counts every start of the clip since SetUp, across loads. build() gives the controller this
    // clip for the gun as well as for the buttons, so shots are counted along with clicks.
    int clicks() const {
        int n = 0;
        for (const auto& s : audio->starts())
            n += s.clipName == "click" ? 1 : 0;
        return n;
    }

    eng::Engine engine;
    eng::SilentAudioBackend* audio = nullptr;
    eng::AudioClipPtr click;
    /// Time limits of the two levels, seconds; tests change them before loading.
    int limits[2] = {60, 90};
    /// The music the scene's audio service starts with; none unless a test gives one.
    eng::AudioClipPtr music;
    /// The first level's intro; none unless a test gives one.
    eng::Timeline firstIntro;
    std::map<std::string, eng::Handle<eng::GameObject>> objects;

  private:
    // The active flag is set before the caller adds components. Names must be unique within the
    // scene, because a second object of the same name would replace the first in the map.
    eng::GameObject& make(eng::Scene& s, const char* name, bool activeAtStart = true,
                          eng::GameObject* parent = nullptr) {
        eng::GameObject& o = s.createObject(name, parent);
        o.setActive(activeAtStart);
        objects[name] = &o;
        return o;
    }

    void build(eng::Scene& s) {
        objects.clear();
        eng::GameObject& sound = make(s, "Sound");
        auto& bgm = sound.addComponent<eng::AudioSource>();
        auto& effects = sound.addComponent<eng::AudioSource>();
        effects.setPlayOnAwake(false);
        bgm.setClip(music);
        bgm.setLoop(true);
        auto& service = sound.addComponent<SoundManager>();
        service.bgmAudioSource = &bgm;
        service.effectAudioSource = &effects;
        make(s, "Ads").addComponent<FakeAds>();

        auto& controller = make(s, "GameManager").addComponent<GameManager>();
        controller.fromBlack = &make(s, "FromBlack", false);
        controller.toBlack = &make(s, "ToBlack", false);
        eng::GameObject& pause = make(s, "PausePanel", false);
        pause.addComponent<eng::Animator>(hideController());
        controller.pausePanel = &pause;
        controller.gamePlayPanel = &make(s, "GamePlayPanel", false);
        controller.levelCompletePanel = &make(s, "LevelCompletePanel", false);
        controller.levelFailedPanel = &make(s, "LevelFailedPanel", false);
        controller.coinTxt = &make(s, "CoinTxt").addComponent<eng::Label>();
        controller.timeTxt = &make(s, "TimeTxt").addComponent<eng::Label>();
        controller.playerHealthImg = &make(s, "HealthBar").addComponent<eng::Image>();
        for (const char* name : {"BlurLeft", "BlurRight"}) {
            eng::GameObject& blur = make(s, name, false);
            blur.addComponent<eng::Animator>(hideController());
            controller.sideBlurImg.push_back(&blur);
        }
        controller.buttonClickSound = click;
        controller.gunShootingSound = click;

        eng::GameObject& rig = make(s, "Player");
        rig.addComponent<FakeWeapon>();
        rig.addComponent<FakeAim>();
        rig.addComponent<eng::Animator>();
        auto& intro = rig.addComponent<CutSceneManager>();
        intro.skipBtn = &make(s, "SkipBtn", false);
        intro.eventSystem = &make(s, "EventSystem", false);
        controller.player = &rig;

        auto& score = make(s, "Score").addComponent<Score_Count>();
        score.Score = &make(s, "ScoreTxt").addComponent<eng::Label>();
        score.totalscore = &make(s, "TotalScoreTxt").addComponent<eng::Label>();
        make(s, "Health").addComponent<Player_EnergyBar>();

        auto& catalogue = make(s, "Levels").addComponent<LevelManager>();
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i + 1);
            LevelData d;
            d.levelObj = &make(s, i == 0 ? "Level1" : "Level2", false);
            d.enemyCount = 3 + 2 * i;
            d.time = limits[i];
            d.playerPosition = &make(s, i == 0 ? "Marker1" : "Marker2", true, d.levelObj.get());
            d.playerAnimator = introController("intro" + n, i == 0 ? firstIntro : eng::Timeline{});
            catalogue.levelData.push_back(d);
        }
        // The first level has one truck with its driver and one without.
        eng::GameObject& truck = make(s, "Truck", true, &obj("Level1"));
        truck.addComponent<FakeDriver>().setEnabled(false);
        catalogue.levelData[0].levelObjects = {&truck, &make(s, "Wreck", true, &obj("Level1"))};
    }
};

} // namespace leveltest
