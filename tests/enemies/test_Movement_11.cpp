// Driving soldiers: the circuit of four waypoints, halting and firing when hit, the alert of
// units within 20 units, the harmless menu scene and the kill that completes the level at once.

#include "EnemyFixture.h"
#include "enemies/Movement_11.h"

namespace enemytest {
namespace {

class DrivingSoldier : public EnemyFixture {
  protected:
    /// A unit at `at` driving the square a (0,0,0), b (20,0,0), c (20,0,20), d (0,0,20).
    static Movement_11& unit(eng::Scene& s, const std::string& name, const eng::Vec3& at,
                             bool driving = true) {
        // Waypoint names start with the unit's name, so several units in one scene get separate
        // points even though their squares coincide.
        eng::GameObject& o = enemyObject(s, name, Movement_11::kTag, at);
        auto& u = o.addComponent<Movement_11>();
        u.pointa = &point(s, name + "a", {0, 0, 0});
        u.pointb = &point(s, name + "b", {20, 0, 0});
        u.pointc = &point(s, name + "c", {20, 0, 20});
        u.pointd = &point(s, name + "d", {0, 0, 20});
        u.isDriving = driving;
        u.speed = 10.0f;
        // One hit takes 30, so 50 falls to 20 and the second hit kills.
        u.enemyHealth = 50;
        return u;
    }
    Movement_11& get(const char* name) { return *engine.find(name)->getComponent<Movement_11>(); }
    // Turns the target flags into an index from a = 0 to d = 3, or -1 when none is set. The first
    // flag set wins, so the result is only meaningful while one is set at a time.
    static int target(const Movement_11& u) {
        return u.pA ? 0 : u.pB ? 1 : u.pC ? 2 : u.pD ? 3 : -1;
    }
};

struct ArrivalCase {
    eng::Vec3 start;
    int targetAfterFirstFrame;
};

class Arrival : public DrivingSoldier, public ::testing::WithParamInterface<ArrivalCase> {};

// Reached within 1 unit in x and in z, whatever the height.
TEST_P(Arrival, WaypointReachedWithinOneUnitInXAndZ) {
    const ArrivalCase c = GetParam();
    // Speed 0 overrides the 10 set by unit() and pins the truck to its start, so the outcome
    // depends on the arrival check alone.
    content = [c](eng::Scene& s) { unit(s, "Truck", c.start).speed = 0.0f; };
    load();
    frames(1);
    EXPECT_EQ(target(get("Truck")), c.targetAfterFirstFrame);
}

// The limit is inclusive and both axes must meet it: 1.0 counts, while 1.01 on either one does
// not. The last row starts beside c without having visited a or b and still gets d, so reaching a
// point counts whatever the current target is.
INSTANTIATE_TEST_SUITE_P(Points, Arrival,
                         ::testing::Values(ArrivalCase{{1.0f, 0.0f, -1.0f}, 1},
                                           ArrivalCase{{0.5f, 30.0f, 0.5f}, 1},
                                           ArrivalCase{{1.01f, 0.0f, 0.0f}, 0},
                                           ArrivalCase{{0.0f, 0.0f, 1.01f}, 0},
                                           ArrivalCase{{20.0f, 0.0f, 19.5f}, 3}));

TEST_F(DrivingSoldier, CirclesTheWaypointsInOrderFacingTheLeg) {
    content = [](eng::Scene& s) { unit(s, "Truck", {0, 0, -10}); };
    load();
    std::vector<int> order;
    for (int i = 0; i < 500; ++i) {
        engine.frame(kFrame);
        const int t = target(get("Truck"));
        if (order.empty() || order.back() != t) order.push_back(t);
    }
    // Heads for a, then b, c, d, and round again.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(state(*engine.find("Truck")), rules::kStateMoving);
    // On the leg to b it has turned to face +x.
    EXPECT_GT(get("Truck").transform().forward().x, 0.9f);
}

TEST_F(DrivingSoldier, StopTruckHaltsAtDAndKeepsTargetA) {
    content = [](eng::Scene& s) {
        Movement_11& u = unit(s, "Truck", {0, 0, 0});
        u.StopTruck = true;
        u.isWalking = true;
    };
    load();
    run(10.0f);
    const Movement_11& u = get("Truck");
    EXPECT_FLOAT_EQ(u.speed, 0.0f);
    EXPECT_EQ(target(u), 0);
    EXPECT_NEAR(u.transform().position().x, 0.0f, 1.0f);
    EXPECT_NEAR(u.transform().position().z, 20.0f, 1.0f);
    EXPECT_EQ(state(*engine.find("Truck")), rules::kStateWalking);
}

TEST_F(DrivingSoldier, NotDrivingStaysInPlaceShowingItsState) {
    content = [](eng::Scene& s) { unit(s, "Truck", {5, 0, 5}, false); };
    load();
    run(1.0f);
    EXPECT_EQ(get("Truck").transform().position(), (eng::Vec3{5, 0, 5}));
    EXPECT_EQ(state(*engine.find("Truck")), rules::kStateMoving);
    EXPECT_TRUE(get("Truck").isMoving);
}

TEST_F(DrivingSoldier, HitHaltsFiresAndAlertsUnitsWithinTwenty) {
    content = [](eng::Scene& s) {
        unit(s, "Hit", {0, 0, 0}, false);
        unit(s, "AtTwenty", {0, 0, 20}, false);
        unit(s, "Beyond", {20.01f, 0, 0}, false);
    };
    load();
    frames(1);
    get("Hit").Hit();
    EXPECT_FALSE(get("Hit").isMoving);
    EXPECT_TRUE(get("Hit").isShooting);
    EXPECT_EQ(get("Hit").enemyHealth, 20);
    EXPECT_TRUE(get("AtTwenty").isShooting);
    EXPECT_FALSE(get("AtTwenty").isMoving);
    EXPECT_FALSE(get("Beyond").isShooting);
    EXPECT_EQ(state(*engine.find("AtTwenty")), rules::kStateShooting);
    // It never resumes the circuit, and fires every 3 s.
    run(3.1f);
    EXPECT_EQ(state(*engine.find("Hit")), rules::kStateShooting);
    EXPECT_EQ(health(), 180);
}

TEST_F(DrivingSoldier, FireInTheHarmlessMenuScenesNeverHurts) {
    content = [](eng::Scene& s) { unit(s, "Truck", {0, 0, 0}, false); };
    for (const char* scene : {kMenuLive, Helper::Scenes::MainMenu}) {
        SCOPED_TRACE(scene);
        load(scene);
        frames(1);
        get("Truck").Hit();
        run(10.0f);
        EXPECT_EQ(health(), 200);
        EXPECT_EQ(state(*engine.find("Truck")), rules::kStateShooting);
        EXPECT_LT(get("Truck").time, 3.0f); // the timer still runs round
    }
}

TEST_F(DrivingSoldier, LastKillCompletesTheLevelInTheSameFrame) {
    enemyCount = 1;
    engine.prefs().setInt(Helper::PrefKeys::Cash, 5);
    content = [](eng::Scene& s) { unit(s, "Truck", {0, 0, 0}, false); };
    load();
    frames(1);
    get("Truck").Hit();
    get("Truck").Hit();
    EXPECT_TRUE(get("Truck").isdead);
    EXPECT_TRUE(completed());
    EXPECT_EQ(cash(), 25);
    EXPECT_EQ(scoreLabel().text, "+20");
    EXPECT_EQ(state(*engine.find("Truck")), rules::kStateDead);
}

TEST_F(DrivingSoldier, DeadUnitHitAgainIsNotKilledPaidOrCountedAgain) {
    // With two enemies, counting the same body twice would complete the level, so completed()
    // staying false confirms the kill count.
    enemyCount = 2;
    content = [](eng::Scene& s) {
        unit(s, "Truck", {0, 0, 0}, false);
        unit(s, "Other", {100, 0, 0}, false);
    };
    load();
    frames(1);
    // Two hits kill and three more strike the body. These must not set it shooting again through
    // its own alert, which is checked below.
    for (int i = 0; i < 5; ++i)
        get("Truck").Hit();
    EXPECT_EQ(kills(), 1);
    EXPECT_EQ(cash(), 20);
    EXPECT_FALSE(completed());
    EXPECT_FALSE(get("Truck").isShooting);
    // The other unit's kill is the one that completes the level.
    get("Other").Hit();
    get("Other").Hit();
    EXPECT_TRUE(completed());
}

TEST_F(DrivingSoldier, SpeedUpOnlyFromCruise) {
    content = [](eng::Scene& s) { unit(s, "Truck", {0, 0, 0}, false); };
    load();
    frames(1);
    Movement_11& u = get("Truck");
    // The numbers fit speed * CurrentSpeed from a cruising speed of 5: 5 * 3 = 15. The second call
    // finds 15 and not 5, so the speed does not climb to 45.
    u.CurrentSpeed = 3.0f;
    u.speed = 5.0f;
    EXPECT_TRUE(u.call("SpeedUp"));
    EXPECT_FLOAT_EQ(u.speed, 15.0f);
    u.SpeedUp();
    EXPECT_FLOAT_EQ(u.speed, 15.0f);
}

} // namespace
} // namespace enemytest
