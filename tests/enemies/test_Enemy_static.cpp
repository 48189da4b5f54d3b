// Stationary soldiers: wounds and deaths, the alert of comrades, riders on trucks, the fire
// rhythm and the delayed level completion.

#include "EnemyFixture.h"
#include "enemies/Enemy_static.h"
#include "enemies/Movement_11.h"
#include "enemies/TyreRotation.h"
#include "platform/physics/CharacterMover.h"

#include <limits>

namespace enemytest {
namespace {

// Scenes are described in `content`, which load() then builds, and soldiers are looked up by
// object name afterwards. get() dereferences what it finds without a check, so a test has to load
// its scene first and ask for a name that the scene created.
class StaticSoldier : public EnemyFixture {
  protected:
    // Returns the component so that a builder can still set flags such as isIdle or intruck while
    // the scene is being put together.
    static Enemy_static& soldier(eng::Scene& s, const std::string& name, const eng::Vec3& at,
                                 eng::GameObject* parent = nullptr) {
        eng::GameObject& o = enemyObject(s, name, Enemy_static::kTag, at, parent);
        o.addComponent<eng::CharacterMover>();
        return o.addComponent<Enemy_static>();
    }
    Enemy_static& get(const char* name) { return *engine.find(name)->getComponent<Enemy_static>(); }

    /// A truck driven at `speed` with `children` children; a wheel turner on the ninth when
    /// `wheels`; the rider "Rider" is its last child.
    void truckScene(float speed, float currentSpeed, int children, bool wheels) {
        // Captured by value: the builder runs after truckScene() has returned, when references to
        // its parameters would dangle.
        content = [=](eng::Scene& s) {
            eng::GameObject& truck = s.createObject("Truck");
            auto& unit = truck.addComponent<Movement_11>();
            unit.speed = speed;
            unit.CurrentSpeed = currentSpeed;
            // The parts are made before the rider, so part i is child i and the wheel turner lands
            // on index kWheelChild. With nine parts the rider is the tenth child.
            for (int i = 0; i < children; ++i) {
                eng::GameObject& c = s.createObject("part" + std::to_string(i), &truck);
                if (i == Enemy_static::kWheelChild && wheels) c.addComponent<TyreRotation>();
            }
            soldier(s, "Rider", {0, 2, 0}, &truck).intruck = true;
        };
    }
};

TEST_F(StaticSoldier, OneHitWoundsAndSetsHimFiringTheSecondKills) {
    enemyCount = 5;
    content = [](eng::Scene& s) { soldier(s, "Guard", {0, 0, 0}); };
    load();
    frames(1);
    Enemy_static& guard = get("Guard");
    guard.Hit();
    EXPECT_EQ(guard.enemyHealth, 20);
    EXPECT_TRUE(guard.isshooting);
    EXPECT_EQ(state(guard.gameObject()), rules::kStateShooting);
    // Facing the player, who stands on -z.
    EXPECT_NEAR(guard.transform().forward().z, -1.0f, 1e-4f);
    EXPECT_FALSE(guard.isdead);

    guard.Hit();
    EXPECT_TRUE(guard.isdead);
    EXPECT_FALSE(guard.isshooting);
    EXPECT_EQ(state(guard.gameObject()), rules::kStateDead);
    EXPECT_FALSE(guard.controller->enabled());
    EXPECT_EQ(scoreLabel().text, "+20");
    EXPECT_TRUE(
        engine.find(rules::kScoreLabelName)->getComponent<eng::ClipPlayer>()->isPlaying("move"));
    EXPECT_EQ(cash(), 20);
    EXPECT_EQ(kills(), 1);
}

TEST_F(StaticSoldier, DeadSoldierHitAgainIsNotCountedOrPaidTwice) {
    enemyCount = 2; // a second count of the same body would complete the level
    content = [](eng::Scene& s) { soldier(s, "Guard", {0, 0, 0}); };
    load();
    frames(1);
    for (int i = 0; i < 4; ++i)
        get("Guard").Hit();
    run(3.0f);
    EXPECT_EQ(kills(), 1);
    EXPECT_EQ(cash(), 20);
    EXPECT_FALSE(completed());
    EXPECT_EQ(state(*engine.find("Guard")), rules::kStateDead);
}

TEST_F(StaticSoldier, AlertReachesComradesWithinTwelveUnitsButNotTheDead) {
    content = [](eng::Scene& s) {
        soldier(s, "Hit", {0, 0, 0});
        soldier(s, "AtTwelve", {12, 0, 0});
        soldier(s, "Beyond", {0, 0, 12.01f});
        soldier(s, "DeadNear", {0, 5, 0});
    };
    load();
    frames(1);
    get("DeadNear").enemyHealth = 10;
    get("DeadNear").Hit(); // dies
    get("AtTwelve").isshooting = false;
    get("Hit").isshooting = false;
    ASSERT_TRUE(get("DeadNear").isdead);

    eng::LogCapture log;
    get("Hit").Hit();
    EXPECT_TRUE(get("Hit").isshooting);
    EXPECT_TRUE(get("AtTwelve").isshooting);
    EXPECT_FALSE(get("Beyond").isshooting);
    EXPECT_FALSE(get("DeadNear").isshooting);
    EXPECT_EQ(state(*engine.find("DeadNear")), rules::kStateDead);
    EXPECT_TRUE(log.contains("Distance ofHit12withAtTwelve"));
    EXPECT_TRUE(log.contains("Distance ofHit0withHit"));
    EXPECT_EQ(log.count("IN IF"), 3); // itself, AtTwelve and the dead one (who ignores it)
}

TEST_F(StaticSoldier, IdleSoldierShowsIdleUntilHit) {
    content = [](eng::Scene& s) { soldier(s, "Guard", {0, 0, 0}).isIdle = true; };
    load();
    frames(2);
    EXPECT_EQ(state(*engine.find("Guard")), rules::kStateIdle);
    get("Guard").Hit();
    frames(2);
    EXPECT_FALSE(get("Guard").isIdle);
    EXPECT_EQ(state(*engine.find("Guard")), rules::kStateShooting);
}

// Each shooter has his own timer, started by his own hit. A is hit at 0 s and fires at about 3 s
// and 6 s; B is hit at 3.1 s and fires at about 6.1 s. By 6.2 s that makes three shots, 200 - 30 =
// 170.
TEST_F(StaticSoldier, FiringTakesTenHealthEveryThreeSecondsPerShooter) {
    content = [](eng::Scene& s) {
        soldier(s, "A", {0, 0, 0});
        // B stands 100 units away, outside the alert range of 12, so hitting A does not start his
        // timer as well.
        soldier(s, "B", {100, 0, 0});
    };
    load();
    frames(1);
    get("A").Hit();
    run(2.9f);
    EXPECT_EQ(health(), 200);
    run(0.2f);
    EXPECT_EQ(health(), 190);
    get("B").Hit();
    run(3.1f);
    EXPECT_EQ(health(), 170); // one more from A, one from B
    // The timer keeps its value while the flag is clear.
    get("A").isshooting = false;
    const float kept = get("A").time;
    run(1.0f);
    EXPECT_FLOAT_EQ(get("A").time, kept);
}

TEST_F(StaticSoldier, FireSoundPlaysTheControllersGunshot) {
    content = [](eng::Scene& s) { soldier(s, "Guard", {0, 0, 0}); };
    load();
    frames(1);
    get("Guard").FireSound();
    // The method must also be reachable by its name. This call and the direct one above make up
    // the two gunshots counted below.
    EXPECT_TRUE(get("Guard").call("FireSound"));
    frames(1);
    EXPECT_EQ(gunshots(), 2);
}

TEST_F(StaticSoldier, EveryDeathPaysTwentyCoins) {
    // Starting from 100 shows that the reward is added to the saved cash: 100 + 2 * 20 = 140.
    engine.prefs().setInt(Helper::PrefKeys::Cash, 100);
    content = [](eng::Scene& s) {
        soldier(s, "A", {0, 0, 0});
        soldier(s, "B", {100, 0, 0});
    };
    load();
    frames(1);
    for (const char* name : {"A", "B"}) {
        get(name).Hit();
        get(name).Hit();
    }
    EXPECT_EQ(cash(), 140);
    EXPECT_EQ(kills(), 2);
    EXPECT_FALSE(completed());
}

TEST_F(StaticSoldier, CoinsStopAtTheLargestIntInsteadOfWrapping) {
    engine.prefs().setInt(Helper::PrefKeys::Cash, std::numeric_limits<int>::max() - 5);
    content = [](eng::Scene& s) { soldier(s, "A", {0, 0, 0}); };
    load();
    frames(1);
    get("A").Hit();
    get("A").Hit();
    EXPECT_EQ(cash(), std::numeric_limits<int>::max());
}

// The last kill completes the level two seconds of real time later, whatever the time scale.
class LevelCompleteDelay : public StaticSoldier, public ::testing::WithParamInterface<float> {};

TEST_P(LevelCompleteDelay, CompletesTwoRealSecondsAfterTheLastKill) {
    enemyCount = 1;
    content = [](eng::Scene& s) { soldier(s, "Guard", {0, 0, 0}); };
    load();
    frames(1);
    // Scaled only after the first frame, so the kill and the whole wait for completion happen at
    // the tested time scale.
    engine.time().timeScale = GetParam();
    get("Guard").Hit();
    get("Guard").Hit();
    EXPECT_FALSE(completed());
    run(1.9f);
    EXPECT_FALSE(completed());
    run(0.2f);
    EXPECT_TRUE(completed());
}

// At 0.3 a delay counted in game time would take 2 / 0.3, about 6.7 real seconds, and the check at
// 2.1 s would fail.
INSTANTIATE_TEST_SUITE_P(TimeScales, LevelCompleteDelay, ::testing::Values(1.0f, 0.3f));

TEST_F(StaticSoldier, KillCountOnlyCompletesOnEquality) {
    enemyCount = 1;
    content = [](eng::Scene& s) { soldier(s, "Guard", {0, 0, 0}); };
    load();
    frames(1);
    // The kill moves the counter from 1 to 2, which no longer equals enemyCount, so even 3 s later
    // nothing completes.
    gm().enemyKillCounter = 1; // already past the count
    get("Guard").Hit();
    get("Guard").Hit();
    run(3.0f);
    EXPECT_EQ(kills(), 2);
    EXPECT_FALSE(completed());
}

// The first two values set up the truck; the other two are the speeds expected after the first and
// second hit on its rider.
struct SpeedCase {
    float speed;
    float currentSpeed;
    float afterFirst;
    float afterSecond;
};

class TruckSpeedUp : public StaticSoldier, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(TruckSpeedUp, HitRiderSpeedsACruisingTruckUpOnce) {
    const SpeedCase c = GetParam();
    truckScene(c.speed, c.currentSpeed, 9, true);
    load();
    frames(1);
    Enemy_static& rider = get("Rider");
    Movement_11& unit = *engine.find("Truck")->getComponent<Movement_11>();
    rider.enemyHealth = 100; // survives both hits
    rider.Hit();
    EXPECT_FLOAT_EQ(unit.speed, c.afterFirst);
    EXPECT_TRUE(rider.isshooting); // through his own alert
    rider.Hit();
    EXPECT_FLOAT_EQ(unit.speed, c.afterSecond);
}

// The rows fit speed * CurrentSpeed, applied only while speed is 5. The first goes 5 * 2 = 10 and
// then stays, as 10 is not 5; the second multiplies by 1 and shows no change; the third starts at
// 4 and is left alone.
INSTANTIATE_TEST_SUITE_P(Speeds, TruckSpeedUp,
                         ::testing::Values(SpeedCase{5.0f, 2.0f, 10.0f, 10.0f},
                                           SpeedCase{5.0f, 1.0f, 5.0f, 5.0f},
                                           SpeedCase{4.0f, 2.0f, 4.0f, 4.0f}));

// The first hit raises the speed from 5 to 10 and the second kills, so the stop has to work on a
// truck that was already sped up.
TEST_F(StaticSoldier, DeadRiderStopsTheTruckAndItsWheels) {
    truckScene(5.0f, 2.0f, 9, true);
    load();
    frames(1);
    get("Rider").Hit();
    get("Rider").Hit();
    EXPECT_FLOAT_EQ(engine.find("Truck")->getComponent<Movement_11>()->speed, 0.0f);
    EXPECT_FALSE(engine.find("part8")->getComponent<TyreRotation>()->enabled());
}

// `what` only labels a failed check; `logged` is the piece of the warning that the fault must
// produce.
struct TruckFault {
    const char* what;
    bool driver;
    int children;
    bool wheels;
    const char* logged;
};

class RiderTruckFaults : public StaticSoldier, public ::testing::WithParamInterface<TruckFault> {};

// A rider on a badly built truck dies like any soldier; only the steps on the missing parts
// are skipped, with one line for each fault.
TEST_P(RiderTruckFaults, SkipsTheMissingStepsAndLogsOnce) {
    const TruckFault f = GetParam();
    content = [f](eng::Scene& s) {
        eng::GameObject& truck = s.createObject("Truck");
        if (f.driver) truck.addComponent<Movement_11>().speed = 5.0f;
        for (int i = 0; i < f.children; ++i) {
            eng::GameObject& c = s.createObject("part" + std::to_string(i), &truck);
            if (i == Enemy_static::kWheelChild && f.wheels) c.addComponent<TyreRotation>();
        }
        soldier(s, "Rider", {0, 2, 0}, &truck).intruck = true;
    };
    load();
    frames(1);
    // Three hits are made under the capture: a wound, the kill and one on the body. A fault met on
    // more than one of them must still log a single line.
    eng::LogCapture log;
    get("Rider").Hit();
    get("Rider").Hit();
    get("Rider").Hit();
    EXPECT_TRUE(get("Rider").isdead);
    EXPECT_EQ(kills(), 1);
    EXPECT_EQ(cash(), 20);
    EXPECT_EQ(log.count(f.logged), 1) << f.what;
    // Counting all warnings as well shows that the parts which are present raise no complaint of
    // their own.
    EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 1) << f.what;
}

// In the eight-children case the rider himself becomes the ninth child, at index kWheelChild, so
// the child exists but has no TyreRotation. The last case puts a bare part there instead.
INSTANTIATE_TEST_SUITE_P(
    Trucks, RiderTruckFaults,
    ::testing::Values(TruckFault{"no driver", false, 9, true, "carries no Movement_11"},
                      TruckFault{"eight children", true, 8, false, "no TyreRotation"},
                      TruckFault{"ninth child bare", true, 9, false, "no TyreRotation"}));

} // namespace
} // namespace enemytest
