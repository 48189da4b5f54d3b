#pragma once
// A small level scene for the enemies: the level controller with its end panels, a catalogue of
// one level whose enemy count a test chooses, score, health, the audio service, the shared
// "AddScore" label with its "move" clip and the player tagged "Player". Each test adds its own
// enemies through `content`.

#include "enemies/EnemyRules.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "levelplay/Player_EnergyBar.h"
#include "levelplay/Score_Count.h"
#include "levelplay/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/animation/ControllerBuilder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace enemytest {

/// Scene names of the fixture's build list; index 1 is the main menu.
inline constexpr const char* kSplash = Helper::Scenes::Splash;
inline constexpr const char* kMenuLive = Helper::Scenes::MenuLiveScene;

/// An animator graph with the "enemy_state" parameter and one state.
inline std::shared_ptr<const eng::AnimatorController> enemyGraph() {
    static const auto graph = [] {
        eng::ControllerBuilder b("enemy");
        b.intParameter(rules::kEnemyState);
        b.state("any", eng::Timeline{});
        return b.build();
    }();
    return graph;
}

class EnemyFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        audio = eng::AudioSystem::install(engine).silentBackend();
        shot = eng::AudioClip::generate("shot", 8000, 0.05f, [](double) { return 0.1f; });
        for (const char* name :
             {kSplash, Helper::Scenes::MainMenu, Helper::Scenes::Levels, kMenuLive})
            engine.scenes().addScene(name, [this](eng::Scene& s) {
                buildLevel(s);
                if (content) content(s);
            });
    }

    /// Loads a scene built with `content` (the level scene unless told); no frame runs yet.
    void load(const char* scene = Helper::Scenes::Levels) {
        engine.prefs().setInt(Helper::PrefKeys::Level, 1);
        engine.scenes().load(scene);
        engine.flush();
    }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    /// Runs frames of `dt` real seconds until `seconds` have passed.
    void run(float seconds, float dt = kFrame) {
        frames(static_cast<int>(seconds / dt + 0.5f), dt);
    }

    GameManager& gm() { return *GameManager::Instance; }
    bool completed() { return gm().levelCompletePanel->activeSelf(); }
    bool failed() { return gm().levelFailedPanel->activeSelf(); }
    int health() { return Player_EnergyBar::Instance()->player_health; }
    int cash() { return engine.prefs().getInt(Helper::PrefKeys::Cash, 0); }
    int kills() { return gm().enemyKillCounter; }
    eng::Label& scoreLabel() {
        return *engine.find(rules::kScoreLabelName)->getComponent<eng::Label>();
    }
    int gunshots() const {
        int n = 0;
        for (const auto& s : audio->starts())
            n += s.clipName == "shot" ? 1 : 0;
        return n;
    }
    static int state(const eng::GameObject& o) {
        return o.getComponent<eng::Animator>()->getInteger(rules::kEnemyState);
    }

    /// A root object at `position` with `tag` and an animator on the enemy graph.
    static eng::GameObject& enemyObject(eng::Scene& s, const std::string& name, const char* tag,
                                        const eng::Vec3& position,
                                        eng::GameObject* parent = nullptr) {
        eng::GameObject& o = s.createObject(name, parent);
        o.setTag(tag);
        o.transform().setPosition(position);
        o.addComponent<eng::Animator>(enemyGraph());
        return o;
    }
    static eng::GameObject& point(eng::Scene& s, const std::string& name, const eng::Vec3& at) {
        eng::GameObject& o = s.createObject(name);
        o.transform().setPosition(at);
        return o;
    }

    eng::Engine engine;
    eng::SilentAudioBackend* audio = nullptr;
    eng::AudioClipPtr shot;
    /// Kills that complete the fixture's level.
    int enemyCount = 99;
    /// Builds the test's enemies into the loaded scene.
    std::function<void(eng::Scene&)> content;
    /// Where the player stands.
    eng::Vec3 playerAt{0.0f, 0.0f, -50.0f};

  private:
    void buildLevel(eng::Scene& s) {
        eng::GameObject& sound = s.createObject("Sound");
        auto& effects = sound.addComponent<eng::AudioSource>();
        effects.setPlayOnAwake(false);
        sound.addComponent<SoundManager>().effectAudioSource = &effects;

        auto& controller = s.createObject("GameManager").addComponent<GameManager>();
        eng::GameObject& complete = s.createObject("LevelCompletePanel");
        complete.setActive(false);
        eng::GameObject& fail = s.createObject("LevelFailedPanel");
        fail.setActive(false);
        controller.levelCompletePanel = &complete;
        controller.levelFailedPanel = &fail;
        controller.gunShootingSound = shot;

        auto& catalogue = s.createObject("Levels").addComponent<LevelManager>();
        LevelData level;
        level.enemyCount = enemyCount;
        level.time = 600;
        catalogue.levelData.push_back(level);

        s.createObject("Score").addComponent<Score_Count>();
        s.createObject("Health").addComponent<Player_EnergyBar>();

        eng::GameObject& label = s.createObject(rules::kScoreLabelName);
        label.addComponent<eng::Label>();
        label.addComponent<eng::ClipPlayer>().addClip(rules::kScoreLabelClip, eng::Timeline{});

        eng::GameObject& player = s.createObject("Player");
        player.setTag(rules::kPlayerTag);
        player.transform().setPosition(playerAt);
    }
};

} // namespace enemytest
