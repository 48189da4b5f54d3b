// The helicopter's flight and its schedule of ten paratrooper drops.

#include "EnemyFixture.h"
#include "enemies/Move_Heli.h"
#include "enemies/Paratroper_Rotation.h"

namespace enemytest {
namespace {

class Helicopter : public EnemyFixture {
  protected:
    struct Drop {
        double time;
        int hover; // 0 at a, 1 at b, 2 at c
    };

    /// A helicopter at `start` with waypoints 100 units apart and `points` landing points.
    void heliScene(const eng::Vec3& start, float speed, int points, int firstNumber) {
        // The values are copied because the builder runs after heliScene() has returned. `this` is
        // needed by the nested template, which writes to dropTimes later still.
        content = [=, this](eng::Scene& s) {
            eng::GameObject& o = s.createObject("Heli");
            o.transform().setPosition(start);
            o.addComponent<eng::Animator>(enemyGraph());
            auto& heli = o.addComponent<Move_Heli>();
            heli.pointa = &point(s, "a", {0, 50, 0});
            heli.pointb = &point(s, "b", {100, 50, 0});
            heli.pointc = &point(s, "c", {100, 50, 100});
            heli.pointd = &point(s, "d", {0, 50, 100});
            heli.speed = speed;
            heli.EnemyNumber = firstNumber;
            heli.anim = o.getComponent<eng::Animator>();
            for (int i = 0; i < points; ++i)
                heli.trooperpoints.emplace_back(
                    &point(s, "land" + std::to_string(i), {float(i), 0, -20}));
            // This callback runs when a trooper is created from the template, so it doubles as the
            // recorder of drop times, in game time.
            heli.Paratrooper = eng::Template("Para", [this](eng::GameObject& root) {
                root.addComponent<Paratroper_Rotation>();
                dropTimes.push_back(engine.time().time);
            });
        };
    }
    Move_Heli& heli() { return *engine.find("Heli")->getComponent<Move_Heli>(); }
    // Finds troopers by their component, so it lists those in the scene at the time of the call,
    // in the order the engine returns them.
    std::vector<eng::GameObject*> dropped() {
        std::vector<eng::GameObject*> out;
        for (auto* p : engine.findObjectsOfType<Paratroper_Rotation>())
            out.push_back(&p->gameObject());
        return out;
    }

    std::vector<double> dropTimes;
};

TEST_F(Helicopter, DropsTenOnTheScheduleAndHoversAtD) {
    heliScene({0.5f, 80.0f, -0.5f}, 1.0e5f, 12, 2); // starts over a; each leg takes one frame
    load();
    std::vector<double> arrivals;
    std::vector<std::string> points;
    const eng::GameObject* last = nullptr;
    bool hovering = false;
    // The loop has to outlast the 33 s of hovering that lead up to the arrival at d.
    for (int i = 0; i < 3000; ++i) {
        engine.frame(kFrame);
        const Move_Heli& h = heli();
        // `trooper` refers to the latest man dropped, so a change against `last` marks a new drop
        // and his landing point is noted once. Starting from null keeps the time before the first
        // drop out of the list.
        if (h.trooper.get() != last) {
            last = h.trooper.get();
            points.push_back(last->getComponent<Paratroper_Rotation>()->pointa->name());
        }
        // All four target flags are clear while the helicopter hovers. Only the change into that
        // state is recorded, which gives one arrival time for each hover.
        const bool none = !h.pA && !h.pB && !h.pC && !h.pD;
        if (none && !hovering) arrivals.push_back(engine.time().time);
        hovering = none;
    }
    // These two sizes are asserted because the code below indexes both vectors; a short one would
    // be read past its end.
    ASSERT_EQ(arrivals.size(), 4u); // a, b, c and d
    ASSERT_EQ(dropTimes.size(), 10u);
    // Pairs of arrival index and seconds after that arrival. With a reached at 0 s, b follows at
    // about 8, c at 20 and d at 33, so {1, 11} falls at 19 and the last drop, {2, 12}, at 32, a
    // second before d.
    const std::vector<std::pair<int, double>> schedule = {{0, 3},  {0, 6}, {1, 3}, {1, 6}, {1, 8},
                                                          {1, 11}, {2, 3}, {2, 6}, {2, 9}, {2, 12}};
    for (std::size_t i = 0; i < schedule.size(); ++i)
        EXPECT_NEAR(dropTimes[i] - arrivals[schedule[i].first], schedule[i].second, kFrame * 1.5)
            << "drop " << i;
    // The next legs start 8, 12 and 13 s after the arrivals (one frame of flight each).
    EXPECT_NEAR(arrivals[1] - arrivals[0], 8.0, kFrame * 2.5);
    EXPECT_NEAR(arrivals[2] - arrivals[1], 12.0, kFrame * 2.5);
    EXPECT_NEAR(arrivals[3] - arrivals[2], 13.0, kFrame * 2.5);

    // Landing points in the order of trooperpoints, from EnemyNumber.
    std::vector<std::string> expected;
    // EnemyNumber starts at 2 and rises by one for each drop, so ten drops use points 2 to 11 and
    // leave it at 12, just within the twelve points.
    for (int i = 2; i < 12; ++i)
        expected.push_back("land" + std::to_string(i));
    EXPECT_EQ(points, expected);
    EXPECT_EQ(heli().EnemyNumber, 12);

    // Hovering at d for good, at the height it reached it.
    const eng::Vec3 at = heli().transform().position();
    run(5.0f);
    EXPECT_EQ(heli().transform().position(), at);
    EXPECT_NEAR(at.x, 0.0f, 1.0f);
    EXPECT_NEAR(at.z, 100.0f, 1.0f);
    EXPECT_EQ(dropTimes.size(), 10u);
}

TEST_F(Helicopter, FliesToAAtItsSpeedAndFacesIt) {
    // The start is 40 units short of a: at 10 units per second z is -30 after one second, and a is
    // reached within four.
    heliScene({0, 50, -40}, 10.0f, 12, 0);
    load();
    run(1.0f);
    EXPECT_NEAR(heli().transform().position().z, -30.0f, 0.1f);
    EXPECT_NEAR(heli().transform().forward().z, 1.0f, 1e-3f);
    EXPECT_TRUE(heli().pA);
    run(3.0f);
    EXPECT_FALSE(heli().pA); // hovering at a
}

TEST_F(Helicopter, SlowedTimeStretchesTheSchedule) {
    heliScene({0, 50, 0}, 10.0f, 12, 0);
    load();
    frames(1);
    engine.time().timeScale = 0.5f;
    // At half speed 5.9 s of real time gives about 2.95 s of game time, just short of the drop;
    // another 0.2 s takes it past 3.
    run(5.9f);
    EXPECT_TRUE(dropTimes.empty()); // the first drop is 3 s of game time, 6 s of real time
    run(0.2f);
    EXPECT_EQ(dropTimes.size(), 1u);
}

TEST_F(Helicopter, RunningOutOfLandingPointsLogsOnceAndDropsInPlace) {
    // Ten drops share three points: numbers 0 to 2 are handed out, and the remaining seven men get
    // no `pointa` but are dropped all the same.
    heliScene({0, 50, 0}, 1.0e5f, 3, 0);
    eng::LogCapture log;
    load();
    // 40 s is enough for the whole schedule, whose last drop comes about 32 s after reaching a.
    run(40.0f);
    EXPECT_EQ(dropTimes.size(), 10u);
    int withPoint = 0;
    for (eng::GameObject* p : dropped())
        withPoint += p->getComponent<Paratroper_Rotation>()->pointa ? 1 : 0;
    EXPECT_EQ(withPoint, 3);
    EXPECT_EQ(log.count("no landing point 3 in trooperpoints"), 1);
    EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 1);
}

TEST_F(Helicopter, ShootingAndDeathForTheScene) {
    heliScene({0, 50, 0}, 1.0f, 12, 0);
    load();
    frames(1);
    EXPECT_TRUE(heli().call("shooting"));
    EXPECT_TRUE(heli().isShooting);
    EXPECT_EQ(state(*engine.find("Heli")), rules::kStateShooting);
    EXPECT_TRUE(heli().call("Death"));
    EXPECT_FALSE(heli().isShooting);
    EXPECT_EQ(state(*engine.find("Heli")), rules::kStateDead);
}

} // namespace
} // namespace enemytest
