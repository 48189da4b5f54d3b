// Which enemy the bot deals with first: a walker near the end of his path, then one that is
// firing, then the nearest; enemies in sight before hidden ones; the current target kept until a
// more urgent one shows; the dead and those bullets no longer strike left out.

#include "BotFixture.h"
#include "app/BotTargeting.h"
#include "enemies/Paratroper_Rotation.h"
#include "platform/physics/PhysicsWorld.h"

namespace bottest {
namespace {

class BotTargeting : public BotFixture {
  protected:
    void SetUp() override {
        BotFixture::SetUp();
        start();
    }
    movement& walker(const std::string& name, float x, float z, int destination) {
        movement& w = enemyObject(name, movement::kTag, x, z).addComponent<movement>();
        w.isMoving = true;
        w.currentDestination = destination;
        return w;
    }
    /// The name of the enemy picked now, with `current` as the bot's target so far.
    std::string picked(const char* current = nullptr) {
        eng::PhysicsWorld::find(engine)->syncTransforms();
        targets = app::BotTargeting().scan(engine, *view);
        const app::BotTarget* t =
            app::BotTargeting::pick(targets, current ? engine.find(current) : nullptr);
        return t ? t->object->name() : "";
    }
    std::vector<app::BotTarget> targets;
};

TEST_F(BotTargeting, WalkerNearTheEndThenTheFiringThenTheNearest) {
    movement& urgent = walker("Urgent", 0.0f, 200.0f, movement::kLastWaypoint);
    Enemy_static& shooter = soldier("Shooter", 40.0f, 100.0f);
    shooter.isshooting = true;
    movement& stroller = walker("Stroller", 5.0f, 20.0f, 1); // nearest, far from his end
    soldier("Idle", -10.0f, 30.0f);

    EXPECT_EQ(picked(), "Urgent");
    urgent.enemyhealth = 0; // killed
    EXPECT_EQ(picked(), "Shooter");
    shooter.isdead = true;
    EXPECT_EQ(picked(), "Stroller");
    ASSERT_EQ(targets.size(), 2u) << "the dead are left out";

    // The target so far is kept against one as urgent, not against a more urgent one.
    EXPECT_EQ(picked("Idle"), "Idle");
    stroller.isShooting = true;
    EXPECT_EQ(picked("Idle"), "Stroller");
    stroller.currentDestination = app::BotTargeting::kNearEndWaypoint;
    EXPECT_EQ(picked("Idle"), "Stroller");
}

TEST_F(BotTargeting, AmongWalkersNearTheEndTheOneWithTheFewestLegsLeftComesFirst) {
    walker("Fourth", 0.0f, 30.0f, app::BotTargeting::kNearEndWaypoint);
    walker("Last", 20.0f, 150.0f, movement::kLastWaypoint);
    EXPECT_EQ(picked(), "Last");
}

TEST_F(BotTargeting, AHiddenEnemyWaitsForOneInSight) {
    walker("Urgent", 0.0f, 100.0f, movement::kLastWaypoint);
    wallBefore(0.0f, 100.0f);
    soldier("Open", 30.0f, 60.0f);
    EXPECT_EQ(picked(), "Open");
    engine.find("Open")->getComponent<Enemy_static>()->isdead = true;
    EXPECT_EQ(picked(), "Urgent") << "with none in sight the hidden one is still aimed at";
    EXPECT_FALSE(targets.front().inSight);
}

TEST_F(BotTargeting, ALineOfFireThatOnlyGrazesCoverIsPassedOverForAHigherOne) {
    // From the view (0.5 up) to his middle (1 up) the line crosses z = 40 at 0.75: the wall
    // there stops 2 cm short of it.
    soldier("Soldier", 0.0f, 80.0f);
    wallBefore(0.0f, 80.0f, 0.5f, 0.73f);
    ASSERT_EQ(picked(), "Soldier");
    EXPECT_TRUE(targets.front().inSight);
    EXPECT_GT(targets.front().aimPoint.y, 1.2f) << "aimed at his upper body, clear of the wall";
}

TEST_F(BotTargeting, EnemiesBulletsNoLongerStrikeAreLeftOut) {
    // A dead driving soldier keeps his collider; a paratrooper's goes with his death.
    eng::GameObject& truck = enemyObject("Truck", Movement_11::kTag, 0.0f, 50.0f);
    truck.addComponent<Movement_11>().isdead = true;
    enemyObject("Para", Paratroper_Rotation::kTag, 10.0f, 50.0f)
        .addComponent<Paratroper_Rotation>();
    Enemy_static& s = soldier("Soldier", -10.0f, 50.0f);
    s.getComponent<eng::CharacterMover>()->setEnabled(false);
    EXPECT_EQ(picked(), "Para");
    EXPECT_EQ(targets.size(), 1u);
}

} // namespace
} // namespace bottest
