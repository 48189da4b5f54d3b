// One frame of a level without enemies: scenery colliders, the level controller and catalogue,
// and the full player rig (mover, motor, aim, weapon handler, touch bridge, three rifles with
// their clips and sounds), scoped and holding fire, so that bullets and cases come and go.
// Every frame is 0.02 s long and so runs exactly one physics step.
//
// The input service is left out: holding fire calls the handler's Shoot every frame, as the
// bridge does.

#include "levelplay/GameManager.h"
#include "levelplay/LevelManager.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Camera.h"
#include "platform/ui/OverlayList.h"
#include "platform/ui/Slider.h"
#include "support/BenchSummary.h"
#include "weapon/FPSController.h"
#include "weapon/FPSInputController.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr float kStep = 0.02f;
constexpr int kSceneryBoxes = 300;
constexpr int kRifles = 3;

// Builds a clip with two keys per track, at 0 and at `length`, so the same motion runs slower in a
// longer clip. The track names are those of the children that rifle() creates, so a rename has to
// be made in both places.
eng::Timeline pose(float length, eng::WrapMode wrap) {
    eng::Timeline t;
    t.length = length;
    t.wrap = wrap;
    t.position("Bolt", {{0.0f, eng::Vec3(0.0f)}, {length, eng::Vec3(0.0f, 0.0f, -0.05f)}});
    t.rotation("Mag", {{0.0f, eng::kQuatIdentity}, {length, eng::math::euler(20.0f, 0.0f, 0.0f)}});
    return t;
}

// Builds one complete rifle under the head: the moving parts first, then clips, audio source and
// the Gun with its templates, sounds and textures. The head owns the new object; the returned
// reference is only for further setup.
Gun& rifle(eng::GameObject& head, int index) {
    eng::GameObject& obj = head.createChild("Rifle" + std::to_string(index));
    obj.transform().setLocalPosition({0.3f, -0.2f, 0.6f});
    obj.createChild("Bolt");
    obj.createChild("Mag");
    eng::GameObject& port = obj.createChild("ShellSpawn");
    auto& clips = obj.addComponent<eng::ClipPlayer>();
    clips.addClip("Idle", pose(1.0f, eng::WrapMode::Loop));
    clips.addClip("Shoot", pose(0.2f, eng::WrapMode::Once));
    clips.addClip("Bolt", pose(1.0f, eng::WrapMode::Hold));
    clips.addClip("Reload", pose(2.0f, eng::WrapMode::Hold));
    clips.setDefaultClip("Idle");
    obj.addComponent<eng::AudioSource>().setPlayOnAwake(false);

    Gun& gun = obj.addComponent<Gun>();
    gun.ZoomFOVLists = {40.0f, 35.0f, 30.0f, 25.0f, 20.0f, 15.0f, 10.0f, 5.0f};
    gun.ShellSpawn = &port;
    // The bullet template adds a collider but no rigid body, while each shell case below gets
    // both, so the cases are the bodies that physics has to simulate.
    gun.Bullets =
        eng::Template("Bullet", [](eng::GameObject& b) { b.addComponent<eng::SphereCollider>(); });
    gun.Shell = eng::Template("Shell", [](eng::GameObject& s) {
        s.addComponent<eng::BoxCollider>().setSize({0.02f, 0.02f, 0.06f});
        s.addComponent<eng::Rigidbody>().setMass(0.01f);
    });
    // The generator returns zero for every sample, so the clip is silent, and all three gun sounds
    // share it.
    auto tone = eng::AudioClip::generate("shot", 22050, 0.2f, [](double) { return 0.0f; });
    gun.SoundGunFire = gun.SoundBoltStart = gun.SoundBoltEnd = tone;
    gun.CrosshairImg = std::make_shared<const eng::Texture>(32, 32);
    gun.CrosshairZoom = std::make_shared<const eng::Texture>(512, 512);
    return gun;
}

// Fills the scene and reports the game manager and weapon handler through the two reference
// parameters. The scene's objects own both components, so the pointers are good only while that
// scene lives.
void level(eng::Scene& s, GameManager*& gm, GunHanddle*& handler) {
    s.createObject("Ground").addComponent<eng::GroundCollider>();
    for (int i = 0; i < kSceneryBoxes; ++i) {
        eng::GameObject& box = s.createObject("Crate");
        // Twenty boxes to a row, 6 apart, in 300 / 20 = 15 rows. Box 45 is in column 5 of row 2,
        // so x = 5 * 6 - 60 = -30 and z = 2 * 6 + 20 = 32. With a height of 2 and a centre at 1,
        // each spans y from 0 to 2.
        box.transform().setPosition({static_cast<float>(i % 20) * 6.0f - 60.0f, 1.0f,
                                     static_cast<float>(i / 20) * 6.0f + 20.0f});
        box.addComponent<eng::BoxCollider>().setSize({2.0f, 2.0f, 2.0f});
    }

    gm = &s.createObject("GameManager").addComponent<GameManager>();
    eng::GameObject& sliderObject = s.createObject("ZoomSlider");
    gm->sliderObject = &sliderObject;
    gm->slider = &sliderObject.addComponent<eng::Slider>();
    gm->slider->setValue(0.5f);

    eng::GameObject& marker = s.createObject("PlayerPosition");
    LevelData record;
    record.playerPosition = &marker;
    record.time = 600;
    s.createObject("LevelManager").addComponent<LevelManager>().levelData = {record};

    eng::GameObject& rig = s.createObject("Player");
    rig.transform().setPosition({0.0f, 1.1f, 0.0f});
    gm->player = &rig;
    eng::GameObject& head = rig.createChild("Head");
    auto& view = head.createChild("FPSCamera").addComponent<eng::Camera>();
    auto& gunView = head.createChild("GunCamera").addComponent<eng::Camera>();
    for (int i = 0; i < kRifles; ++i)
        rifle(head, i);
    rig.addComponent<eng::CharacterMover>();
    rig.addComponent<eng::CharacterMotor>();
    auto& aim = rig.addComponent<FPSController>();
    aim.FPSmain = &head;
    aim.FPSCamera = &view;
    aim.GunView = &gunView;
    handler = &rig.addComponent<GunHanddle>();
    // The handler and the aim controller hold the same camera, so both work on one view.
    handler->FPScamera = &view;
    rig.addComponent<FPSInputController>();
}

void BM_LevelFramePlayer(benchmark::State& state) {
    eng::Engine engine;
    eng::OverlayList::install(engine);
    eng::AudioSystem::install(engine);
    eng::PhysicsWorld::of(engine);
    // Stored before the scene loads, so that the value is already there for any component that
    // reads it while being created.
    engine.prefs().setInt("level", 1);
    GameManager* gm = nullptr;
    GunHanddle* handler = nullptr;
    // The builder captures both pointers by reference, so they stay null until the scene is built.
    // Nothing may use them before the load, flush and first frame below.
    engine.scenes().addScene("5.Levels", [&](eng::Scene& s) { level(s, gm, handler); });
    engine.scenes().load("5.Levels");
    engine.flush();
    engine.frame(kStep);
    gm->isGame = gm->gameStarted = true;
    handler->Zoom();
    // These 200 frames cover 200 * 0.02 = 4 s of game time and lie outside the measured loop, so
    // start-up cost does not enter the figure.
    for (int i = 0; i < 200; ++i) { // settle the scope and the first cases
        handler->Shoot();
        engine.frame(kStep);
    }
    // One iteration is one shot request and one frame. The world carries over from iteration to
    // iteration, so the load has to be steady by now.
    for (auto _ : state) {
        handler->Shoot();
        engine.frame(kStep);
    }
    benchmark::DoNotOptimize(handler->CurrentGun->Clip);
}
BENCHMARK(BM_LevelFramePlayer);

} // namespace

// The name looked up must equal the benchmark's registered name, since a mismatch yields 0 and no
// error. The macro takes a single argument: the commas here are inside parentheses, but a bare
// one, as in a capture list, would split the lambda.
LONGSHOT_BENCH_MAIN([](const bench::Results& r, bench::Figures& f) {
    f.set("level_frame_player_us", r.us("BM_LevelFramePlayer"));
})
