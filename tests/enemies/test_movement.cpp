// Walkers: the choice of path, walking from waypoint to waypoint, failing the level at the end
// of the path, hits, deaths reported to the spawner and the score, and badly built paths.

#include "EnemyFixture.h"
#include "enemies/EnemyManager.h"
#include "enemies/WayPoints.h"
#include "enemies/movement.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/GroundCollider.h"

namespace enemytest {
namespace {

class Walker : public EnemyFixture {
  protected:
    /// The "waypoints" holder: `waypoints` along +x, `waypoints2` along -x, 10 units apart.
    static WayPoints& paths(eng::Scene& s, int count = 6, int count2 = 6) {
        eng::GameObject& holder = s.createObject("Paths");
        holder.setTag(WayPoints::kHolderTag);
        auto& w = holder.addComponent<WayPoints>();
        // Waypoint 0 lies 10 units from the origin, so a walker starting there is outside the
        // reach of 6 and has to walk; with six waypoints the last is at 60.
        for (int i = 0; i < count; ++i)
            w.waypoints.emplace_back(&point(s, "w" + std::to_string(i), {10.0f * (i + 1), 0, 0}));
        for (int i = 0; i < count2; ++i)
            w.waypoints2.emplace_back(&point(s, "v" + std::to_string(i), {-10.0f * (i + 1), 0, 0}));
        return w;
    }
    // The fields are set while the scene is built, before his first step. With withMover false he
    // stays where he was put even while isMoving is true, which lets a test hold him at an exact
    // distance from a waypoint.
    static movement& walker(eng::Scene& s, const std::string& name, const eng::Vec3& at,
                            bool withMover = true) {
        eng::GameObject& o = enemyObject(s, name, movement::kTag, at);
        if (withMover) o.addComponent<eng::CharacterMover>();
        auto& m = o.addComponent<movement>();
        m.isMoving = true;
        m.speed = 5.0f;
        return m;
    }
    static void ground(eng::Scene& s) {
        s.createObject("Ground").addComponent<eng::GroundCollider>();
    }
    movement& get(const char* name) { return *engine.find(name)->getComponent<movement>(); }
};

TEST_F(Walker, AboutHalfTakeEachPathOverManySeeds) {
    int onFirst = 0;
    int total = 0;
    // Eight seeds with 50 walkers each make 400 draws. For an even choice the standard deviation
    // is 10, so the limits of 160 and 240 lie four deviations from the expected 200.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        content = [](eng::Scene& s) {
            paths(s);
            for (int i = 0; i < 50; ++i)
                walker(s, "m" + std::to_string(i), {0, 0, 0}, false).isMoving = false;
        };
        engine.random().setSeed(seed);
        load();
        frames(1);
        for (movement* m : engine.findObjectsOfType<movement>()) {
            ++total;
            const auto& expected = m->pathNumber == 0
                                       ? m->points->getComponent<WayPoints>()->waypoints2
                                       : m->points->getComponent<WayPoints>()->waypoints;
            ASSERT_EQ(m->Path, expected);
            ASSERT_TRUE(m->target == m->Path[0].get());
            // Number 0 stands for waypoints2 and 1 for waypoints, so the sum counts the walkers on
            // the first list; a third number would spoil the count.
            onFirst += m->pathNumber;
        }
    }
    ASSERT_EQ(total, 400);
    EXPECT_GT(onFirst, 160);
    EXPECT_LT(onFirst, 240);
}

struct ReachCase {
    float distance;
    int destinationAfter;
};

class WaypointReach : public Walker, public ::testing::WithParamInterface<ReachCase> {};

// Reached at 6.0 or less, height included; a still walker shows it without moving.
TEST_P(WaypointReach, NextWaypointWithinSixUnits) {
    // Both lists get the same height, so the result does not depend on which path he draws.
    const float d = GetParam().distance;
    content = [d](eng::Scene& s) {
        WayPoints& w = paths(s);
        for (auto& p : w.waypoints)
            p->transform().setPosition({0, d, 0}); // straight above him
        for (auto& p : w.waypoints2)
            p->transform().setPosition({0, d, 0});
        walker(s, "Walker", {0, 0, 0}, false);
    };
    load();
    frames(1);
    // All waypoints share one spot, so at 6.0 every one of them is in reach. Ending at 1 shows
    // that a frame advances him by one waypoint at most, and dist stays d because the next target
    // is just as far away.
    EXPECT_EQ(get("Walker").currentDestination, GetParam().destinationAfter);
    EXPECT_FLOAT_EQ(get("Walker").dist, d);
}

INSTANTIATE_TEST_SUITE_P(Distances, WaypointReach,
                         ::testing::Values(ReachCase{6.0f, 1}, ReachCase{6.01f, 0}));

TEST_F(Walker, WalksThePathInOrderAndFailsTheLevelAtItsEnd) {
    content = [](eng::Scene& s) {
        ground(s);
        paths(s);
        walker(s, "Walker", {0, 1, 0});
    };
    engine.random().setSeed(3);
    load();
    std::vector<int> order;
    while (!failed() && engine.time().time < 30.0) {
        engine.frame(kFrame);
        const int at = get("Walker").currentDestination;
        if (order.empty() || order.back() != at) order.push_back(at);
    }
    EXPECT_TRUE(failed());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(state(*engine.find("Walker")), rules::kStateMoving);
    // Within 6 of waypoint 5 the walker calls the level's failure on every frame; the level
    // ends once (no panel shown again, no store written again).
    gm().levelFailedPanel->setActive(false);
    frames(60);
    EXPECT_FALSE(failed());
}

TEST_F(Walker, HitStopsAndFiresWithoutAlertingTheSecondKills) {
    enemyCount = 5;
    content = [](eng::Scene& s) {
        ground(s);
        paths(s);
        walker(s, "Walker", {0, 1, 0});
        walker(s, "Near", {2, 1, 0});
        s.createObject("Spawner").addComponent<EnemyManager>().scence2 = true;
    };
    load();
    frames(5);
    get("Walker").Hit();
    EXPECT_FALSE(get("Walker").isMoving);
    EXPECT_TRUE(get("Walker").isShooting);
    EXPECT_EQ(get("Walker").enemyhealth, 20);
    EXPECT_TRUE(get("Near").isMoving);
    EXPECT_FALSE(get("Near").isShooting);
    const eng::Vec3 stood = get("Walker").transform().position();
    run(3.1f);
    EXPECT_EQ(health(), 190);
    EXPECT_NEAR(glm::distance(get("Walker").transform().position(), stood), 0.0f, 0.05f);

    get("Walker").Hit();
    EXPECT_EQ(state(*engine.find("Walker")), rules::kStateDead);
    EXPECT_FALSE(get("Walker").isShooting);
    EXPECT_FALSE(get("Walker").controller->enabled());
    EXPECT_EQ(EnemyManager::Instance()->deathcount, 1);
    EXPECT_EQ(kills(), 1);
    EXPECT_EQ(cash(), 0); // walkers earn no coins
    EXPECT_EQ(scoreLabel().text, "+20");
}

TEST_F(Walker, KillAddsTheScoreAsItStoodThenTwenty) {
    engine.prefs().setInt("TotalScore", 100);
    content = [](eng::Scene& s) {
        paths(s);
        walker(s, "Walker", {0, 0, 0}, false).isMoving = false;
    };
    load();
    frames(1);
    // The kill first adds the running score to the stored total, 100 + 40 = 140, and only then
    // gives its 20 points, so score reads 60. In the other order the total would be 160.
    Score_Count::Instance()->score = 40;
    get("Walker").Hit2();
    EXPECT_EQ(Score_Count::Instance()->TotalScore, 140);
    EXPECT_EQ(engine.prefs().getInt("TotalScore"), 140);
    EXPECT_EQ(Score_Count::Instance()->score, 60);
}

TEST_F(Walker, DeadWalkerHitAgainStaysDeadAndCountedOnce) {
    // With two enemies expected, a body counted twice would complete the level, which the last
    // check would catch.
    enemyCount = 2;
    content = [](eng::Scene& s) {
        paths(s);
        walker(s, "Walker", {0, 0, 0}, false);
        s.createObject("Spawner").addComponent<EnemyManager>().scence2 = true;
    };
    load();
    frames(1);
    get("Walker").Hit2();
    for (int i = 0; i < 3; ++i) {
        get("Walker").Hit();
        get("Walker").Hit2();
    }
    // Longer than the 3.1 seconds in which a firing walker hurts the player in the hit test, so
    // full health shows that the dead one did not fire.
    run(4.0f);
    EXPECT_EQ(kills(), 1);
    EXPECT_EQ(EnemyManager::Instance()->deathcount, 1);
    EXPECT_EQ(Score_Count::Instance()->score, 20);
    EXPECT_FALSE(get("Walker").isShooting);
    EXPECT_EQ(health(), 200);
    EXPECT_FALSE(completed());
}

// One broken set-up: whether a proper holder exists, how many waypoints each of its lists has, and
// the index he must still be at when the test ends. The text only labels a failure.
struct PathFault {
    const char* what;
    bool holder;
    int length;
    int stopsAt;
};

class BadPaths : public Walker, public ::testing::WithParamInterface<PathFault> {};

// A path he cannot finish leaves him at its last waypoint: one line, no fail, no crash.
TEST_P(BadPaths, LogsOnceAndStopsAdvancing) {
    const PathFault f = GetParam();
    content = [f](eng::Scene& s) {
        if (f.holder) paths(s, f.length, f.length);
        eng::GameObject& wrong = s.createObject("Stray");
        wrong.setTag(f.holder ? "Untagged" : WayPoints::kHolderTag); // tagged, but no WayPoints
        walker(s, "Walker", {0, 0, 0}, false).isMoving = true;
    };
    eng::LogCapture log;
    load();
    frames(1);
    // Bring every waypoint to him so that he is always within reach of his target.
    for (auto* p : engine.findObjectsOfType<WayPoints>())
        for (auto* list : {&p->waypoints, &p->waypoints2})
            for (auto& w : *list)
                w->transform().setPosition({0, 0, 0});
    // Twenty frames are more than the longest case, five waypoints, needs at one a frame; the
    // frames left over would show a repeated warning or an index past the end.
    frames(20);
    EXPECT_EQ(get("Walker").currentDestination, f.stopsAt) << f.what;
    // Arriving at index 5 is what fails a level, so a path of five, which ends at index 4, must
    // not fail it.
    EXPECT_FALSE(failed()) << f.what;
    EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 1) << f.what;
}

INSTANTIATE_TEST_SUITE_P(Paths, BadPaths,
                         ::testing::Values(PathFault{"no holder", false, 0, 0},
                                           PathFault{"empty paths", true, 0, 0},
                                           PathFault{"three waypoints", true, 3, 2},
                                           PathFault{"five waypoints", true, 5, 4}));

} // namespace
} // namespace enemytest
