// Paratroopers: the glide to the landing point, the landing and the parachute, hits in the air,
// the harmless main menu and the landing calls that reach a dead paratrooper.

#include "EnemyFixture.h"
#include "enemies/Paratroper_Rotation.h"
#include "platform/physics/BoxCollider.h"

namespace enemytest {
namespace {

class Paratrooper : public EnemyFixture {
  protected:
    void paraScene(const eng::Vec3& start, const eng::Vec3& landing) {
        content = [=](eng::Scene& s) {
            eng::GameObject& o = enemyObject(s, "Para", Paratroper_Rotation::kTag, start);
            o.addComponent<eng::BoxCollider>();
            auto& p = o.addComponent<Paratroper_Rotation>();
            p.pointa = &point(s, "Landing", landing);
            p.Parachut = &s.createObject("Chute", &o);
            p.speed = 50.0f; // the first step sets 2 again
        };
    }
    Paratroper_Rotation& para() {
        return *engine.find("Para")->getComponent<Paratroper_Rotation>();
    }
};

TEST_F(Paratrooper, GlidesAtTwoUnitsPerSecondFacingThePlayer) {
    paraScene({0, 20, 0}, {0, 0, 0});
    load();
    run(1.0f);
    EXPECT_FLOAT_EQ(para().speed, 2.0f);
    EXPECT_NEAR(para().transform().position().y, 18.0f, 0.05f);
    const eng::Vec3 toPlayer = glm::normalize(playerAt - para().transform().position());
    EXPECT_NEAR(glm::dot(para().transform().forward(), toPlayer), 1.0f, 1e-4f);
    EXPECT_EQ(para().targetPoint, (eng::Vec3{0, 0, 0}));
}

TEST_F(Paratrooper, LosesTheParachuteFourSecondsAfterLandingAndFires) {
    paraScene({0, 2, 0}, {0, 0, 0}); // lands at once: x and z already match
    load();
    run(3.9f);
    EXPECT_NE(engine.find("Chute"), nullptr);
    EXPECT_FALSE(para().IsShooting);
    run(0.2f);
    EXPECT_EQ(engine.find("Chute"), nullptr);
    EXPECT_TRUE(para().IsShooting);
    EXPECT_EQ(state(*engine.find("Para")), rules::kStateShooting);
    run(3.0f);
    EXPECT_EQ(health(), 190);
}

struct LandingCase {
    eng::Vec3 offset;
    bool landed;
};

class Landing : public Paratrooper, public ::testing::WithParamInterface<LandingCase> {};

// Landed within 1.0 in x and in z, whatever the height. The clock stands still for the test
// so that he does not move closer.
TEST_P(Landing, WithinOneUnitInXAndZ) {
    paraScene({0, 30, 0}, GetParam().offset);
    load();
    engine.time().timeScale = 0.0f;
    frames(1);
    EXPECT_EQ(para().isInvoking("Parachuate"), GetParam().landed);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Landing,
                         ::testing::Values(LandingCase{{1.0f, 0.0f, 1.0f}, true},
                                           LandingCase{{-1.0f, 0.0f, -1.0f}, true},
                                           LandingCase{{1.01f, 0.0f, 0.0f}, false},
                                           LandingCase{{0.0f, 0.0f, -1.01f}, false}));

TEST_F(Paratrooper, HitInTheAirFiresAtFifteenSecondHitKills) {
    enemyCount = 1;
    paraScene({0, 40, 0}, {0, 0, 0});
    load();
    frames(1);
    para().Hit();
    EXPECT_EQ(para().enemyhealth, 15);
    EXPECT_TRUE(para().IsShooting);
    run(3.1f);
    EXPECT_EQ(health(), 190);
    EXPECT_GT(para().transform().position().y, 20.0f); // still in the air

    Score_Count::Instance()->score = 30;
    para().Hit();
    EXPECT_TRUE(para().Isdead);
    EXPECT_FALSE(para().IsShooting);
    EXPECT_EQ(state(*engine.find("Para")), rules::kStateDead);
    EXPECT_FALSE(engine.find("Para")->getComponent<eng::BoxCollider>()->enabled());
    EXPECT_EQ(Score_Count::Instance()->TotalScore, 30);
    EXPECT_EQ(Score_Count::Instance()->score, 30); // no 20 points
    EXPECT_EQ(cash(), 0);
    EXPECT_TRUE(completed()); // at once
}

TEST_F(Paratrooper, FireInTheHarmlessMenuScenesNeverHurts) {
    paraScene({0, 2, 0}, {0, 0, 0});
    for (const char* scene : {Helper::Scenes::MainMenu, kMenuLive}) {
        SCOPED_TRACE(scene);
        load(scene);
        frames(1);
        para().Hit();
        run(10.0f);
        EXPECT_EQ(health(), 200);
        EXPECT_EQ(state(*engine.find("Para")), rules::kStateShooting);
    }
}

TEST_F(Paratrooper, LandingCallsReachTheDeadWithoutSettingHimFiring) {
    enemyCount = 2;
    paraScene({0, 0, 0}, {0, 0, 0});
    load();
    run(1.0f);
    para().enemyhealth = 1;
    para().Hit();
    para().Hit(); // a body hit again is not counted again
    EXPECT_EQ(kills(), 1);
    run(2.0f);
    ASSERT_TRUE(para().isInvoking("Parachuate"));
    run(4.5f); // calls scheduled before and after the death run
    EXPECT_TRUE(para().Isdead);
    EXPECT_FALSE(para().IsShooting);
    EXPECT_EQ(state(*engine.find("Para")), rules::kStateShooting);
    EXPECT_EQ(engine.find("Chute"), nullptr);
    EXPECT_EQ(health(), 200);
    EXPECT_EQ(kills(), 1);
    EXPECT_FALSE(completed());
}

TEST_F(Paratrooper, WithoutALandingPointHeHangsWhereHeWasDropped) {
    paraScene({3, 30, 3}, {0, 0, 0});
    load();
    frames(1);
    para().pointa.reset();
    const eng::Vec3 dropped = para().transform().position();
    run(6.0f);
    EXPECT_EQ(para().transform().position(), dropped);
    EXPECT_FALSE(para().isInvoking("Parachuate"));
}

} // namespace
} // namespace enemytest
