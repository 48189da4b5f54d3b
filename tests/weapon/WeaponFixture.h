#pragma once
// A level-like scene with the player rig: level controller with its zoom slider, a catalogue of
// one level whose marker faces the level's start, and the rig (aim controller, weapon handler,
// touch bridge, character motor) with a head, a view camera, a weapon camera and rifles. Frames
// run at 60 per second. The rifles get their clips from `dressRifle` (RifleClips.h): the clip
// player's headers and the input service's cannot share a translation unit yet.

#include "levelplay/GameManager.h"
#include "levelplay/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Camera.h"
#include "platform/ui/OverlayList.h"
#include "platform/ui/Slider.h"
#include "weapon/FPSController.h"
#include "weapon/FPSInputController.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace weapontest {

inline constexpr float kFrame = 1.0f / 60.0f;
/// Names of the spawned copies, so tests can count them.
inline constexpr const char* kBulletName = "Bullet";
inline constexpr const char* kShellName = "Shell";

struct RigOptions {
    int rifles = 1;
    /// Fields of view of every rifle's zoom levels.
    std::vector<float> fovs{40.0f, 35.0f, 30.0f, 25.0f, 20.0f, 15.0f, 10.0f, 5.0f};
    /// Yaw of the level's start marker, degrees.
    float startYaw = 0.0f;
};

class WeaponFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::OverlayList::install(engine);
        eng::PhysicsWorld::of(engine);
    }

    /// Builds and loads the scene and runs its first frame, in which the rig starts.
    void build(const RigOptions& options = {}) {
        guns.clear();
        const std::string name = "Level" + std::to_string(engine.scenes().sceneCount());
        engine.scenes().addScene(name, [this, options](eng::Scene& s) { fill(s, options); });
        engine.scenes().load(name);
        engine.flush();
        engine.frame(kFrame);
    }

    /// Runs n frames of dt real seconds.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    /// Runs frames (calling `each` before every one) until `done` holds; false after `limit`.
    template <class Each, class Done> bool runUntil(Each each, Done done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            each();
            engine.frame(kFrame);
        }
        return done();
    }

    /// Live copies of a template by name.
    int count(const char* name) const {
        int n = 0;
        for (eng::GameObject* o : engine.allObjects())
            if (o->name() == name && !o->destroying()) ++n;
        return n;
    }

    eng::Engine engine;
    GameManager* gm = nullptr;
    eng::Slider* zoomSlider = nullptr;
    eng::GameObject* rig = nullptr;
    eng::GameObject* head = nullptr;
    eng::Camera* view = nullptr;
    eng::Camera* gunView = nullptr;
    FPSController* aim = nullptr;
    GunHanddle* handler = nullptr;
    eng::CharacterMotor* motor = nullptr;
    std::vector<Gun*> guns;
    int bulletsSpawned = 0;
    int shellsSpawned = 0;
    /// Adds what a rifle's object needs beyond the rifle (its clip player); set before build.
    std::function<void(eng::GameObject&)> dressRifle;

  private:
    void fill(eng::Scene& s, const RigOptions& o) {
        eng::GameObject& control = s.createObject("GameManager");
        gm = &control.addComponent<GameManager>();
        eng::GameObject& sliderObject = s.createObject("ZoomSlider");
        zoomSlider = &sliderObject.addComponent<eng::Slider>();
        gm->sliderObject = &sliderObject;
        gm->slider = zoomSlider;

        eng::GameObject& marker = s.createObject("PlayerPosition");
        marker.transform().setLocalEulerAngles({0.0f, o.startYaw, 0.0f});
        eng::GameObject& catalogue = s.createObject("LevelManager");
        LevelData level;
        level.playerPosition = &marker;
        level.time = 60;
        catalogue.addComponent<LevelManager>().levelData = {level};
        engine.prefs().setInt("level", 1);

        rig = &s.createObject("Player");
        rig->setTag("Player");
        gm->player = rig;
        head = &rig->createChild("Head");
        eng::GameObject& camObj = head->createChild("FPSCamera");
        camObj.transform().setLocalPosition({0.0f, 0.5f, 0.0f});
        view = &camObj.addComponent<eng::Camera>();
        gunView = &head->createChild("GunCamera").addComponent<eng::Camera>();
        for (int i = 0; i < o.rifles; ++i)
            guns.push_back(&makeRifle(*head, "Rifle" + std::to_string(i), o.fovs));

        motor = &rig->addComponent<eng::CharacterMotor>();
        aim = &rig->addComponent<FPSController>();
        aim->FPSmain = head;
        aim->FPSCamera = view;
        aim->GunView = gunView;
        handler = &rig->addComponent<GunHanddle>();
        handler->FPScamera = view;
        rig->addComponent<FPSInputController>();
    }

    Gun& makeRifle(eng::GameObject& parent, const std::string& name,
                   const std::vector<float>& fovs) {
        eng::GameObject& obj = parent.createChild(name);
        obj.transform().setLocalPosition({0.3f, -0.2f, 0.6f});
        obj.createChild("Bolt");
        if (dressRifle) dressRifle(obj);
        obj.addComponent<eng::AudioSource>().setPlayOnAwake(false);
        eng::GameObject& port = obj.createChild("ShellSpawn");

        Gun& gun = obj.addComponent<Gun>();
        gun.ZoomFOVLists = fovs;
        gun.ShellSpawn = &port;
        gun.Bullets = eng::Template(kBulletName, [this](eng::GameObject&) { ++bulletsSpawned; });
        gun.Shell = eng::Template(kShellName, [this](eng::GameObject& root) {
            ++shellsSpawned;
            root.addComponent<eng::Rigidbody>();
        });
        return gun;
    }
};

} // namespace weapontest
