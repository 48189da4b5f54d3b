// One frame of a fixture level: 40 stationary soldiers (half of them firing), 6 trucks driving
// their circuits with two riders each, a helicopter that has dropped its ten paratroopers, a wave
// spawner whose walkers are on their paths, and 20 bullets in flight over scenery colliders.
// The soldiers are bare (no model, animation or hit receivers), so far cheaper than the game's
// own: the real levels' frames are measured in headless_bench.
// Every frame is 0.02 s long and so runs exactly one physics step.

#include "enemies/AS_Bullet.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyRules.h"
#include "enemies/Enemy_static.h"
#include "enemies/Move_Heli.h"
#include "enemies/Movement_11.h"
#include "enemies/Paratroper_Rotation.h"
#include "enemies/TyreRotation.h"
#include "enemies/WayPoints.h"
#include "enemies/movement.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelManager.h"
#include "levelplay/Player_EnergyBar.h"
#include "levelplay/Score_Count.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ControllerBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/MeshRenderer.h"
#include "support/BenchSummary.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr int kSoldiers = 40;
constexpr int kTrucks = 6;
constexpr int kBullets = 20;
constexpr int kSceneryBoxes = 200;
// One sixtieth of a second in microseconds (1,000,000 / 60), the divisor of the budget ratio.
constexpr float kFrameBudgetUs = 16667.0f;

std::shared_ptr<const eng::AnimatorController> enemyGraph() {
    eng::ControllerBuilder b("enemy");
    b.intParameter(rules::kEnemyState);
    b.state("any", eng::Timeline{});
    return b.build();
}

// Sets up what soldiers, trucks and riders have in common; the caller then adds colliders, movers
// and behaviour, which find the tag, position and Animator already in place. The position is set
// after parenting and is in world space, so a rider's place is given in level coordinates, not
// relative to its truck.
eng::GameObject& enemy(eng::Scene& s, const std::string& name, const char* tag, const eng::Vec3& at,
                       const std::shared_ptr<const eng::AnimatorController>& graph,
                       eng::GameObject* parent = nullptr) {
    eng::GameObject& o = s.createObject(name, parent);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<eng::Animator>(graph);
    return o;
}

eng::GameObject& marker(eng::Scene& s, const std::string& name, const eng::Vec3& at) {
    eng::GameObject& o = s.createObject(name);
    o.transform().setPosition(at);
    return o;
}

void services(eng::Scene& s) {
    s.createObject("GameManager").addComponent<GameManager>();
    LevelData record;
    record.enemyCount = 1000;
    record.time = 6000;
    s.createObject("Levels").addComponent<LevelManager>().levelData = {record};
    s.createObject("Score").addComponent<Score_Count>();
    s.createObject("Health").addComponent<Player_EnergyBar>().player_health = 1 << 30;
    marker(s, "Player", {0, 1, -30}).setTag(rules::kPlayerTag);
    s.createObject("Ground").addComponent<eng::GroundCollider>();
    for (int i = 0; i < kSceneryBoxes; ++i) {
        eng::GameObject& box = marker(s, "Crate",
                                      {static_cast<float>(i % 20) * 8.0f - 80.0f, 1.0f,
                                       static_cast<float>(i / 20) * 8.0f + 10.0f});
        box.addComponent<eng::BoxCollider>().setSize({2.0f, 2.0f, 2.0f});
    }
}

void soldiers(eng::Scene& s, const std::shared_ptr<const eng::AnimatorController>& graph) {
    // Four rows of ten, 15 units apart, behind the crates. Soldier 23 is in column 3 of row 2, so
    // it stands at x = -25, z = 130.
    for (int i = 0; i < kSoldiers; ++i) {
        eng::GameObject& o = enemy(s, "Soldier" + std::to_string(i), Enemy_static::kTag,
                                   {static_cast<float>(i % 10) * 15.0f - 70.0f, 1.0f,
                                    static_cast<float>(i / 10) * 15.0f + 100.0f},
                                   graph);
        o.addComponent<eng::CharacterMover>();
        auto& soldier = o.addComponent<Enemy_static>();
        // Odd soldiers idle and even ones shoot, twenty of each; the two flags are always
        // opposite.
        soldier.isIdle = i % 2 == 1;
        soldier.isshooting = i % 2 == 0;
    }
}

void trucks(eng::Scene& s, const std::shared_ptr<const eng::AnimatorController>& graph) {
    for (int t = 0; t < kTrucks; ++t) {
        const float x = static_cast<float>(t) * 40.0f - 100.0f;
        eng::GameObject& truck =
            enemy(s, "Truck" + std::to_string(t), Movement_11::kTag, {x, 1.0f, 200.0f}, graph);
        truck.addComponent<eng::BoxCollider>().setSize({3.0f, 2.0f, 6.0f});
        auto& unit = truck.addComponent<Movement_11>();
        // The circuit is a 30 by 30 square starting at the truck's own position. Trucks start 40
        // apart, so neighbouring squares keep a gap of 10.
        unit.pointa = &marker(s, "a", {x, 0, 200});
        unit.pointb = &marker(s, "b", {x + 30, 0, 200});
        unit.pointc = &marker(s, "c", {x + 30, 0, 230});
        unit.pointd = &marker(s, "d", {x, 0, 230});
        unit.isDriving = true;
        unit.speed = 5.0f;
        unit.CurrentSpeed = 2.0f;
        unit.enemyHealth = 100;
        // Creation order matters here: the wheels belong on the part whose index is kWheelChild.
        // The riders are added after all nine parts so that they don't shift the parts' places
        // among the truck's children.
        for (int c = 0; c < 9; ++c) {
            eng::GameObject& part = s.createObject("Part", &truck);
            if (c == Enemy_static::kWheelChild) {
                auto& wheels = part.addComponent<TyreRotation>();
                wheels.Rotational_Speed = 360.0f;
                // Looping over the addresses of the fields lets the assignment write into the
                // component itself; each field gets a new object parented to this part.
                for (auto* w : {&wheels.FL, &wheels.RL, &wheels.RL1, &wheels.RR, &wheels.RR1})
                    *w = &s.createObject("Wheel", &part);
            }
        }
        for (int r = 0; r < 2; ++r) {
            // The riders sit half a unit either side of the truck's centre line and 2 units behind
            // its middle. Their height of 2.5 is above the top of the truck's box, which ends at
            // 2.
            eng::GameObject& rider =
                enemy(s, "Rider", Enemy_static::kTag,
                      {x + static_cast<float>(r) - 0.5f, 2.5f, 198.0f}, graph, &truck);
            rider.addComponent<eng::CharacterMover>();
            rider.addComponent<Enemy_static>().intruck = true;
        }
    }
}

void helicopter(eng::Scene& s, const std::shared_ptr<const eng::AnimatorController>& graph) {
    eng::GameObject& o = marker(s, "Heli", {0, 40, 150});
    auto& heli = o.addComponent<Move_Heli>();
    heli.pointa = &marker(s, "ha", {0, 40, 150});
    heli.pointb = &marker(s, "hb", {30, 40, 150});
    heli.pointc = &marker(s, "hc", {30, 40, 180});
    heli.pointd = &marker(s, "hd", {0, 40, 180});
    heli.speed = 30.0f;
    // Ten landing points 5 units apart, from x = -25 to x = 20, one for each expected paratrooper.
    for (int i = 0; i < 10; ++i)
        heli.trooperpoints.emplace_back(
            &marker(s, "Landing", {static_cast<float>(i) * 5.0f - 25.0f, 1.0f, 140.0f}));
    // The graph is captured by value because this recipe runs when a trooper is spawned, long
    // after the function has returned; the copy keeps the controller alive.
    heli.Paratrooper = eng::Template("Paratrooper", [graph](eng::GameObject& root) {
        root.setTag(Paratroper_Rotation::kTag);
        root.addComponent<eng::Animator>(graph);
        root.addComponent<eng::BoxCollider>().setSize({1.0f, 2.0f, 1.0f});
        auto& para = root.addComponent<Paratroper_Rotation>();
        para.Parachut = &root.createChild("Parachute");
    });
}

void walkers(eng::Scene& s, const std::shared_ptr<const eng::AnimatorController>& graph) {
    eng::GameObject& holder = s.createObject("Paths");
    holder.setTag(WayPoints::kHolderTag);
    auto& paths = holder.addComponent<WayPoints>();
    // Two parallel lanes at x = 40 and x = -40, filled together so that both have six points. They
    // lead from z = 300 down to z = 100, away from the spawner at z = 320.
    for (int i = 0; i < 6; ++i) {
        const float z = 300.0f - static_cast<float>(i) * 40.0f;
        paths.waypoints.emplace_back(&marker(s, "w", {40, 0, z}));
        paths.waypoints2.emplace_back(&marker(s, "w2", {-40, 0, z}));
    }
    eng::GameObject& spawner = marker(s, "Spawner", {0, 1, 320});
    auto& waves = spawner.addComponent<EnemyManager>();
    waves.objectsToGenerate = 8; // a first wave of ten
    waves.cube = eng::Template("Walker", [graph](eng::GameObject& root) {
        root.setTag(movement::kTag);
        root.addComponent<eng::Animator>(graph);
        root.addComponent<eng::CharacterMover>();
        auto& walker = root.addComponent<movement>();
        walker.isMoving = true;
        walker.speed = 0.5f;
    });
}

// Bullets fly over the scenery and the enemies, so they test full stretches and look ahead
// without ending the level's enemies.
const eng::Template& bulletTemplate() {
    // Kept static so that every spawn, and every repeated run of the benchmark, uses one template;
    // only the recipe inside runs again for each bullet.
    static const eng::Template t("Bullet", [](eng::GameObject& root) {
        root.setTag("Bullet");
        root.addComponent<eng::Rigidbody>().setUseGravity(false);
        root.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Sphere);
        root.addComponent<AS_Bullet>();
    });
    return t;
}

// The library may call this function several times while it looks for a suitable iteration count.
// Each call builds a new engine and plays the whole run-in again, none of which is timed.
void BM_LevelFrameHeavy(benchmark::State& state) {
    eng::Log::setConsoleEnabled(false);
    eng::Engine engine;
    // Must be in place before the scene loads, since the scene builder creates colliders and
    // character movers.
    engine.addService(std::make_unique<eng::PhysicsWorld>());
    const auto graph = enemyGraph();
    engine.scenes().addScene("level", [&](eng::Scene& s) {
        services(s);
        soldiers(s, graph);
        trucks(s, graph);
        helicopter(s, graph);
        walkers(s, graph);
    });
    engine.scenes().load(0);
    engine.flush();

    // A handle tests false until it is filled and again once its bullet is gone, which is how
    // topUp finds the slots to refill.
    std::vector<eng::Handle<AS_Bullet>> bullets(kBullets);
    int fired = 0;
    auto topUp = [&] {
        for (auto& b : bullets) {
            if (b) continue;
            // Steps through 21 headings, 2 degrees apart, from -20 to 20, then starts over. Shot
            // 13 gives a spread of 3 and a yaw of 6 degrees. Counting instead of drawing random
            // numbers keeps the sequence the same in each run.
            const float spread = static_cast<float>(fired++ % 21) - 10.0f;
            const eng::Quat aim = eng::math::euler(-2.0f, spread * 2.0f, 0.0f);
            eng::GameObject* o = engine.spawn(bulletTemplate(), {0, 6, -20}, aim);
            b = o->getComponent<AS_Bullet>();
        }
    };
    // Forty seconds of play: the helicopter's drops are down and the first wave is out.
    for (int i = 0; i < 2000; ++i) {
        topUp();
        engine.frame(kStep);
    }
    for (auto _ : state) {
        // Spawning replacements is kept out of the measurement; only the frame that follows is
        // timed, and it starts with all twenty bullet slots filled.
        state.PauseTiming();
        topUp();
        state.ResumeTiming();
        engine.frame(kStep);
    }
    // Counted after the last frame, these show whether the level really held the troopers, walkers
    // and bullets the figure is meant to include.
    state.counters["paratroopers"] =
        static_cast<double>(engine.findObjectsOfType<Paratroper_Rotation>().size());
    state.counters["walkers"] = static_cast<double>(engine.findObjectsOfType<movement>().size());
    state.counters["bullets"] = static_cast<double>(engine.findObjectsOfType<AS_Bullet>().size());
    eng::Log::setConsoleEnabled(true);
}
BENCHMARK(BM_LevelFrameHeavy)->Unit(benchmark::kMicrosecond);

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results& r, bench::Figures& f) {
    const double us = r.us("BM_LevelFrameHeavy");
    f.set("level_frame_fixture_us", us);
    f.set("level_frame_fixture_budget_ratio", us / kFrameBudgetUs);
})
