// The bot on a small range: it turns onto soldiers through the look axes, scopes, settles and
// fires, hits what it fires at near and far, leads a moving target, works through the bolt and
// reload cycle, tops up an idle rifle, and queues nothing outside play.

#include "BotFixture.h"
#include "levelplay/Helper.h"

namespace bottest {
namespace {

using Bot = BotFixture;

struct Range {
    const char* name;
    float x, z;
    float y = 1.0f;
    bool invertY = false;
};

TEST_F(Bot, TurnsOntoSoldiersNearAndFarAndKillsEachWithTwoShots) {
    // Off to either side, behind, far away and high up with the look inverted: each takes a real
    // turn and a settled aim.
    for (const Range r :
         {Range{"Right", 40.0f, 60.0f}, Range{"Behind", -20.0f, -80.0f},
          Range{"Far", -60.0f, 400.0f}, Range{"Up, inverted look", 10.0f, 30.0f, 15.0f, true}}) {
        SCOPED_TRACE(r.name);
        engine.prefs().setInt(Helper::SettingKeys::InvertY, r.invertY ? 1 : 0);
        start();
        Enemy_static& s = soldier(r.name, r.x, r.z, r.y);
        const int before = bot.shots();
        // Every shot leaves with the crosshair ray through his collider (radius 0.5).
        float worstMiss = 0.0f;
        ASSERT_TRUE(play([&] { return s.isdead; }, 20 * 60,
                         [&](const eng::InputFrame& f) {
                             if (!f.buttons[static_cast<std::size_t>(eng::InputButton::Fire1)])
                                 return;
                             const eng::Vec3 to =
                                 s.transform().position() - view->transform().position();
                             const float miss =
                                 glm::length(glm::cross(view->transform().forward(), to));
                             worstMiss = std::max(worstMiss, miss);
                         }));
        EXPECT_EQ(bot.shots() - before, 2) << "a shot missed";
        EXPECT_LT(worstMiss, 0.25f);
        EXPECT_NE(aim->rotationX, 0.0f);
    }
}

TEST_F(Bot, ShootsOverCoverThatHidesHisMiddle) {
    start();
    // His collider spans 0 to 2 above the ground; the wall hides all but his top half-unit.
    Enemy_static& s = soldier("Soldier", 10.0f, 80.0f);
    wallBefore(10.0f, 80.0f, 0.9f, 1.4f);
    ASSERT_TRUE(play([&] { return s.isdead; }, 10 * 60));
    EXPECT_EQ(bot.shots(), 2);
}

TEST_F(Bot, AimsWithTheLookAxesScopedAndWithTheBreathHeld) {
    start();
    Enemy_static& s = soldier("Soldier", 30.0f, 50.0f);
    bool looked = false, scoped = false;
    int fired = 0;
    using eng::InputAxis, eng::InputButton, eng::Key;
    auto at = [](auto e) { return static_cast<std::size_t>(e); };
    play([&] { return s.isdead; }, 10 * 60,
         [&](const eng::InputFrame& f) {
             looked = looked || f.axes[at(InputAxis::MouseX)] != 0.0f;
             scoped = scoped || f.buttons[at(InputButton::Fire2)];
             if (!f.buttons[at(InputButton::Fire1)]) return;
             ++fired;
             // A shot only leaves scoped, with the breath held and the sway damped.
             EXPECT_TRUE(guns[0]->Zooming);
             EXPECT_TRUE(f.keys[at(Key::LeftShift)]);
             EXPECT_LE(aim->breathHolderVal, app::Bot::kBreathHeld);
         });
    EXPECT_TRUE(looked);
    EXPECT_TRUE(scoped);
    EXPECT_EQ(fired, 2);
}

TEST_F(Bot, LeadsADrivingSoldierAndHitsHimOnTheMove) {
    start();
    eng::GameObject& o = enemyObject("Truck", Movement_11::kTag, -30.0f, 80.0f);
    Movement_11& truck = o.addComponent<Movement_11>();
    truck.enemyHealth = 30;
    truck.isDriving = true;
    truck.speed = 8.0f;
    auto& a = engine.createObject("A");
    a.transform().setPosition({30.0f, 1.0f, 80.0f});
    auto& b = engine.createObject("B");
    b.transform().setPosition({-30.0f, 1.0f, 80.0f});
    truck.pointa = &a;
    truck.pointb = &b;
    truck.pointc = &a;
    truck.pointd = &b;
    ASSERT_TRUE(play([&] { return truck.isdead; }, 20 * 60));
    EXPECT_EQ(bot.shots(), 1) << "the first shot at the moving truck missed";
}

TEST_F(Bot, PassesOverAnEnemyItKeepsMissing) {
    start();
    // A wide spread: at 300 units the shots scatter over metres, at 8 units they still hit.
    guns[0]->Spread = 20;
    Enemy_static& far = soldier("Far", 0.0f, 300.0f);
    far.isshooting = true; // the more urgent one
    Enemy_static& near = soldier("Near", 3.0f, 8.0f);
    ASSERT_TRUE(play([&] { return near.isdead; }, 60 * 60));
    EXPECT_EQ(far.enemyHealth, 50);
    EXPECT_GE(bot.shots(), app::Bot::kMissesAllowed + 2);
}

TEST_F(Bot, WorksThroughTheBoltAndTheReloadBetweenTargets) {
    start();
    // One round chambered and one in the clip: the second shot empties the rifle.
    guns[0]->Clip = 1;
    Enemy_static& a = soldier("A", -30.0f, 60.0f);
    Enemy_static& b = soldier("B", 30.0f, 60.0f);
    bool reloaded = false;
    ASSERT_TRUE(play(
        [&] {
            reloaded = reloaded || guns[0]->gunState == Gun::kReloading;
            return a.isdead && b.isdead;
        },
        40 * 60));
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(bot.shots(), 4);
}

TEST_F(Bot, TopsUpTheClipWithNothingInSight) {
    start();
    guns[0]->Clip = 2;
    play(60);
    EXPECT_EQ(guns[0]->gunState, Gun::kReloading);
    play(3 * 60);
    EXPECT_EQ(guns[0]->Clip, guns[0]->ClipSize - 1); // refilled, one round moved into the chamber
}

TEST_F(Bot, KeepsTheClipWhileAnEnemyIsInSight) {
    start();
    guns[0]->Clip = 2;
    Enemy_static& s = soldier("Soldier", 10.0f, 60.0f);
    bool reloaded = false;
    ASSERT_TRUE(play(
        [&] {
            reloaded = reloaded || guns[0]->gunState >= Gun::kReloadRequested;
            return s.isdead;
        },
        10 * 60));
    EXPECT_FALSE(reloaded);
    EXPECT_EQ(guns[0]->Clip, 1); // two shots, one bolt between them
}

TEST_F(Bot, QueuesNothingOutsidePlay) {
    start();
    Enemy_static& s = soldier("Soldier", 20.0f, 40.0f);
    guns[0]->Clip = 0;  // even an empty rifle is left alone
    gm->isGame = false; // intro, pause or an end panel
    for (int i = 0; i < 120; ++i) {
        bot.step(kFrame);
        ASSERT_TRUE(eng::Input::find(engine)->script().idle()) << "frame " << i;
        engine.frame(kFrame);
    }
    EXPECT_EQ(s.enemyHealth, 50);
    EXPECT_EQ(bot.target(), nullptr);

    // A screen without a level (a menu) is the same.
    engine.scenes().addScene("Menu", [](eng::Scene& m) { m.createObject("Canvas"); });
    engine.scenes().load("Menu");
    engine.flush();
    engine.frame(kFrame);
    bot.step(kFrame);
    EXPECT_TRUE(eng::Input::find(engine)->script().idle());
}

} // namespace
} // namespace bottest
