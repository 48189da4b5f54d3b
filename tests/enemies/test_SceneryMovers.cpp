// The wanderer, the inert mover, fans and truck wheels.

#include "EnemyFixture.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyMovement.h"
#include "enemies/FanRotation.h"
#include "enemies/TyreRotation.h"
#include "enemies/pointsPara.h"
#include "platform/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

namespace enemytest {
namespace {

class Scenery : public EnemyFixture {};

// Zeroing timethink before a frame forces a fresh draw, so 400 passes give 400 think times and 800
// coordinates. The extremes are then checked from both sides: nothing outside the range, and at
// least one value close to each end.
TEST_F(Scenery, WandererDrawsTargetsAndThinkTimesInTheirRanges) {
    content = [](eng::Scene& s) {
        eng::GameObject& body = s.createObject("Body");
        // The clip sits on a separate body and the test does not start it, so finding it playing
        // there shows that the wanderer drives Myself and not its own object.
        body.addComponent<eng::ClipPlayer>().addClip(Enemy::kRunClip, eng::Timeline{});
        eng::GameObject& o = s.createObject("Wanderer");
        o.transform().setPosition({0, 4, 0});
        o.addComponent<Enemy>().Myself = &body;
    };
    load();
    frames(1);
    Enemy& e = *engine.findObjectOfType<Enemy>();
    EXPECT_TRUE(engine.find("Body")->getComponent<eng::ClipPlayer>()->isPlaying(Enemy::kRunClip));
    int lowThink = 1000, highThink = 0;
    float lowX = 1000, highX = -1000;
    for (int i = 0; i < 400; ++i) {
        e.timethink = 0;
        frames(1);
        lowThink = std::min(lowThink, e.timethink);
        highThink = std::max(highThink, e.timethink);
        lowX = std::min({lowX, e.targetPosition.x, e.targetPosition.z});
        highX = std::max({highX, e.targetPosition.x, e.targetPosition.z});
        ASSERT_EQ(e.targetPosition.x, std::floor(e.targetPosition.x));
        ASSERT_FLOAT_EQ(e.targetPosition.y, e.transform().position().y);
    }
    EXPECT_GE(lowThink, 100);
    // If the think times fall evenly on 100 to 499, the chance that 400 draws miss all ten values
    // below 110 is about (390/400)^400, or 0.00004, so a failure here points to a changed range
    // rather than to bad luck.
    EXPECT_LT(lowThink, 110);
    EXPECT_LE(highThink, 499);
    EXPECT_GT(highThink, 490);
    EXPECT_GE(lowX, -200.0f);
    EXPECT_LT(lowX, -190.0f);
    EXPECT_LE(highX, 199.0f);
    EXPECT_GT(highX, 190.0f);

    // Between draws it counts frames down and runs at its speed on its own height.
    e.timethink = 50;
    // The target lies at height 0 while the wanderer stands at 4, which shows that the target's
    // height is ignored. With 50 frames left to think, the ten frames below contain no new draw.
    e.targetPosition = {0, 0, 100};
    const eng::Vec3 before = e.transform().position();
    frames(10);
    EXPECT_EQ(e.timethink, 40);
    EXPECT_NEAR(glm::distance(e.transform().position(), before), 3.0f * 10 * kFrame, 1e-4f);
    EXPECT_FLOAT_EQ(e.transform().position().y, 4.0f);
}

TEST_F(Scenery, InertMoverOnlyTakesItsCharacterMover) {
    content = [](eng::Scene& s) {
        eng::GameObject& o = s.createObject("Inert");
        o.addComponent<eng::CharacterMover>();
        o.addComponent<EnemyMovement>();
        s.createObject("Points").addComponent<pointsPara>();
    };
    load();
    run(1.0f);
    const EnemyMovement& m = *engine.findObjectOfType<EnemyMovement>();
    EXPECT_EQ(m.Controller.get(), engine.find("Inert")->getComponent<eng::CharacterMover>());
    EXPECT_EQ(m.transform().position(), eng::Vec3{0.0f});
}

TEST_F(Scenery, FanAndWheelsTurnAtTheirSpeedAndADisabledTurnerStands) {
    content = [](eng::Scene& s) {
        eng::GameObject& fan = s.createObject("Fan");
        auto& f = fan.addComponent<FanRotation>();
        f.Rotational_Speed = 90.0f;
        f.Small_Fan = &s.createObject("SmallFan");
        eng::GameObject& truck = s.createObject("Wheels");
        auto& t = truck.addComponent<TyreRotation>();
        t.Rotational_Speed = 45.0f;
        t.FL = &s.createObject("FL");
        t.RR1 = &s.createObject("RR1");
    };
    load();
    run(1.0f);
    // glm gives a rotation as an unsigned angle and an axis, so the sign has to come from whether
    // that axis points along the one asked for. A fan turning the wrong way would read -90 here,
    // not 90.
    auto angleAbout = [this](const char* name, const eng::Vec3& axis) {
        const eng::Quat q = engine.find(name)->transform().rotation();
        const float sign = glm::dot(glm::axis(q), axis) >= 0.0f ? 1.0f : -1.0f;
        return sign * glm::degrees(glm::angle(q));
    };
    EXPECT_NEAR(angleAbout("Fan", -eng::kVecUp), 90.0f, 0.5f);
    EXPECT_NEAR(angleAbout("SmallFan", eng::kVecRight), 90.0f, 0.5f);
    EXPECT_NEAR(angleAbout("Wheels", eng::kVecRight), 45.0f, 0.5f);
    EXPECT_NEAR(angleAbout("FL", eng::kVecRight), 45.0f, 0.5f);
    EXPECT_NEAR(angleAbout("RR1", eng::kVecRight), 45.0f, 0.5f);

    engine.find("Wheels")->getComponent<TyreRotation>()->setEnabled(false);
    const eng::Quat held = engine.find("FL")->transform().rotation();
    run(1.0f);
    // The comparison is exact because a disabled turner must not write the rotation at all.
    EXPECT_EQ(engine.find("FL")->transform().rotation(), held);
}

} // namespace
} // namespace enemytest
