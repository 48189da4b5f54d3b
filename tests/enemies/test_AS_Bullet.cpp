// The bullet: its first stretch and the stretches it flies, both hit routes, the receiver
// filter and limit, pushes and effects, the debug line and what the action camera hears.

#include "EnemyFixture.h"
#include "enemies/AS_Bullet.h"
#include "enemies/DebugLine.h"
#include "enemies/Enemy_static.h"
#include "platform/kit/ActionCamera.h"
#include "platform/kit/ActionPreset.h"
#include "platform/kit/Hit_Head.h"
#include "platform/kit/Status.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"

namespace enemytest {
namespace {

/// A receiver that counts the hits handed to it.
class CountingReceiver : public eng::AS_BulletHiter {
    // The base class runs after the counting, so a counted receiver still reacts as an ordinary
    // one does. `damage` keeps the value of the last hit alone.
    ENG_COMPONENT(CountingReceiver, eng::AS_BulletHiter)
  public:
    void OnHit(const eng::RaycastHit& hit, const eng::Projectile& bullet) override {
        ++hits;
        damage = bullet.projectileDamage();
        AS_BulletHiter::OnHit(hit, bullet);
    }
    int hits = 0;
    int damage = 0;
};

/// A preset that records which hooks the bullet calls.
class RecordingPreset : public eng::ActionPreset {
    // Each hook appends its own name to `calls` in the order the bullet fires them, with the
    // receiver's object name after a space where a receiver is passed. Tests compare these strings
    // exactly.
    ENG_COMPONENT(RecordingPreset, eng::ActionPreset)
  public:
    void Shoot(eng::GameObject&) override { calls.push_back("Shoot"); }
    void FirstDetected(eng::GameObject&, eng::AS_BulletHiter& r, const eng::Vec3&) override {
        calls.push_back("FirstDetected " + r.gameObject().name());
    }
    void TargetDetected(eng::GameObject&, eng::AS_BulletHiter& r, const eng::Vec3&) override {
        calls.push_back("TargetDetected " + r.gameObject().name());
    }
    void TargetHited(eng::GameObject&, eng::AS_BulletHiter& r, const eng::Vec3&) override {
        calls.push_back("TargetHited " + r.gameObject().name());
    }
    void OnBulletDestroy() override { calls.push_back("OnBulletDestroy"); }
    std::vector<std::string> calls;
};

// The order in a test is fixed: set `content` and `tune`, call start(), then fire(). The scene is
// built from `content` during start(), and `tune` is read once for each bullet as it is spawned,
// so setting either one later has no effect on what already exists.
class Bullet : public EnemyFixture {
  protected:
    static constexpr const char* kBulletTag = "Bullet";

    void SetUp() override {
        // The base fixture goes first because it sets up audio and registers the scenes. The
        // physics world has to be in place before start() builds a scene with colliders in it.
        EnemyFixture::SetUp();
        engine.addService(std::make_unique<eng::PhysicsWorld>());
    }

    /// Settings a test gives its bullets.
    std::function<void(AS_Bullet&)> tune;

    /// Fires a bullet from `at` along `forward`; its first step runs in the next frame.
    AS_Bullet& fire(const eng::Vec3& at = {0, 0, 0}, const eng::Vec3& forward = eng::kVecForward) {
        eng::Template tmpl("Bullet", [this](eng::GameObject& root) {
            // A tag of its own: colliders that share the bullet's tag are never candidates.
            root.setTag(kBulletTag);
            // Without gravity the flight is a straight line, so tests can place targets by
            // distance alone. A test that wants a fall switches gravity on after fire().
            root.addComponent<eng::Rigidbody>().setUseGravity(false);
            root.addComponent<eng::MeshRenderer>().setEnabled(false);
            auto& b = root.addComponent<AS_Bullet>();
            // Runs last, so a test's settings override whatever the builder set up before.
            if (tune) tune(b);
        });
        eng::GameObject* o = engine.spawn(tmpl, at, eng::math::lookRotation(forward));
        // The reference is good only while the bullet lives. A test that runs past the bullet's
        // end holds an eng::Handle instead, which turns false when the object goes.
        return *o->getComponent<AS_Bullet>();
    }

    /// A box of size 1 at `at` on the default layer.
    static eng::GameObject& box(eng::Scene& s, const std::string& name, const eng::Vec3& at,
                                const char* tag = "Untagged") {
        eng::GameObject& o = s.createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        // The collider is centred on the object, so a box at z = 10 reaches from 9.5 to 10.5 and a
        // bullet from the origin meets it at 9.5.
        o.addComponent<eng::BoxCollider>();
        return o;
    }
    /// A stationary soldier whose collider is a box.
    static Enemy_static& soldier(eng::Scene& s, const std::string& name, const eng::Vec3& at) {
        // An untouched soldier has 50 health and the bullet takes 30 a time, so the tests read 50
        // as missed, 20 as hit once, and expect a second hit to kill.
        eng::GameObject& o = enemyObject(s, name, Enemy_static::kTag, at);
        o.addComponent<eng::BoxCollider>();
        return o.addComponent<Enemy_static>();
    }
    // Neither lookup checks for null: the named object must have been built by `content` and must
    // still exist.
    Enemy_static& get(const char* name) { return *engine.find(name)->getComponent<Enemy_static>(); }
    CountingReceiver& receiver(const char* name) {
        return *engine.find(name)->getComponent<CountingReceiver>();
    }
    void start() {
        load();
        // One frame passes before any shot, so the scene's objects have been through a frame when
        // the bullet's first step tests them.
        frames(1);
    }
};

TEST_F(Bullet, ColliderWithinTwentyUnitsIsStruckOnTheFirstStep) {
    content = [](eng::Scene& s) {
        soldier(s, "Near", {0, 0, 15});
        // Lies well beyond the first stretch of 20 units, so only a bullet that went on testing
        // could reach it.
        soldier(s, "Far", {0, 0, 100});
    };
    start();
    AS_Bullet& b = fire();
    eng::LogCapture log;
    frames(1);
    EXPECT_EQ(get("Near").enemyHealth, 20);
    EXPECT_TRUE(b.firsthited);
    EXPECT_TRUE(b.destroyed);
    EXPECT_EQ(b.hitcount, 1);
    EXPECT_EQ(log.count("all cast Near"), 1);
    // The ended bullet flies on, but tests no further stretch.
    run(1.0f);
    // At 30 units a step the bullet passes z = 100 within a few frames, so a second is ample time
    // for a wrong hit to show.
    EXPECT_EQ(get("Far").enemyHealth, 50);
    EXPECT_EQ(get("Near").enemyHealth, 20);
    EXPECT_EQ(log.count("all cast "), 1);
}

TEST_F(Bullet, EveryEnemyOnAStretchGetsHitAlsoBehindAWall) {
    // Stretches run 0–20 (first), then 30 units each: the wall and both soldiers share one.
    content = [](eng::Scene& s) {
        box(s, "Wall", {0, 0, 40});
        soldier(s, "Behind1", {0, 0, 44});
        soldier(s, "Behind2", {0, 0, 48});
    };
    start();
    AS_Bullet& b = fire();
    eng::LogCapture log;
    frames(6);
    EXPECT_EQ(get("Behind1").enemyHealth, 20);
    EXPECT_EQ(get("Behind2").enemyHealth, 20);
    EXPECT_TRUE(b.destroyed);
    EXPECT_TRUE(b.hited);
    // `firsthited` marks a hit on the first stretch alone. The wall at 40 lies past those 20
    // units, so only `hited` is set.
    EXPECT_FALSE(b.firsthited);
    EXPECT_EQ(b.hitcount, 3); // every candidate of the stretch, though the bullet ends with it
    EXPECT_EQ(log.count("all cast "), 3);
}

struct FilterCase {
    const char* what;
    const char* bulletTag;
    std::vector<std::string> ignored;
    // A negative value does double duty: it places the soldier behind the launch point and also
    // makes the test fire a bullet that stands still.
    float soldierZ;
};

class CandidateFilter : public Bullet, public ::testing::WithParamInterface<FilterCase> {};

// The tag route ignores the receiver route's filter: the soldier is hit, nothing is processed.
TEST_P(CandidateFilter, FilteredColliderStillGetsHit) {
    const FilterCase c = GetParam();
    content = [c](eng::Scene& s) { soldier(s, "Soldier", {0, 0, c.soldierZ}); };
    tune = [c](AS_Bullet& b) {
        b.IgnoreTag = c.ignored;
        if (c.soldierZ < 0) b.ForceShoot = 0.0f; // stands still, testing 2 units behind it
    };
    start();
    AS_Bullet& b = fire();
    // Replaces the tag given by fire(). The bullet has not stepped yet, so its very first
    // candidate test already sees the new tag.
    b.gameObject().setTag(c.bulletTag);
    frames(2);
    // The bound is not an exact value because the number of hits differs: a flying bullet passes
    // once and leaves 20, while the still one strikes again on the second frame.
    EXPECT_LE(get("Soldier").enemyHealth, 20) << c.what;
    EXPECT_EQ(b.hitcount, 0) << c.what;
    EXPECT_FALSE(b.destroyed) << c.what;
    EXPECT_TRUE(b.hittedList.empty()) << c.what;
}

// Each case trips one filter. Where the own tag or the position should do the filtering, the
// ignore list holds only "Player", a tag the soldier does not have.
INSTANTIATE_TEST_SUITE_P(
    Filters, CandidateFilter,
    ::testing::Values(FilterCase{"ignored tag", "Bullet", {"staticbody"}, 10.0f},
                      FilterCase{"own tag", Enemy_static::kTag, {"Player"}, 10.0f},
                      FilterCase{"behind the launch point", "Bullet", {"Player"}, -1.2f}));

TEST_F(Bullet, StillBulletTestsTwoUnitsEndingAtItsPosition) {
    content = [](eng::Scene& s) {
        soldier(s, "Within", {0, 0, -1.2f}); // spans -1.7 to -0.7
        // Spans -3.5 to -2.5, just outside the tested stretch from -2 to 0.
        soldier(s, "Beyond", {0, 0, -3.0f});
    };
    tune = [](AS_Bullet& b) { b.ForceShoot = 0.0f; };
    start();
    AS_Bullet& b = fire();
    frames(1);
    EXPECT_EQ(get("Within").enemyHealth, 20); // once per physics step
    frames(1);
    // The second step takes another 30 from the remaining 20.
    EXPECT_TRUE(get("Within").isdead);
    EXPECT_EQ(get("Beyond").enemyHealth, 50);
    EXPECT_FLOAT_EQ(b.runningmMagnitude, AS_Bullet::kStillTravel);
}

// The shapes the enemies carry, each with how far its near face lies before its centre.
struct TargetShape {
    const char* what;
    float depth;
    std::function<void(eng::GameObject&)> add;
};

TEST_F(Bullet, BodyAboutAStretchBoundaryIsStruckOnceWhereverTheBoundaryFalls) {
    // Where the first flown stretch ends and the next begins, from a bullet in an empty scene.
    start();
    AS_Bullet& probe = fire();
    frames(2);
    const float boundary = probe.latestPosition.z;
    ASSERT_GT(boundary, probe.FirstRaylength);

    const std::vector<TargetShape> shapes = {
        {"walker's capsule", 0.3f,
         [](eng::GameObject& o) {
             auto& mover = o.addComponent<eng::CharacterMover>();
             mover.setRadius(0.3f);
             mover.setHeight(1.8f);
         }},
        {"head's sphere", 0.12f,
         [](eng::GameObject& o) { o.addComponent<eng::SphereCollider>().setRadius(0.12f); }},
        {"soldier's box", 0.5f, [](eng::GameObject& o) { o.addComponent<eng::BoxCollider>(); }},
    };
    for (const TargetShape& shape : shapes) {
        for (int mm = -30; mm <= 30; ++mm) {
            const float face = boundary + static_cast<float>(mm) * 0.001f;
            content = [&](eng::Scene& s) {
                eng::GameObject& o = s.createObject("Target");
                o.transform().setPosition({0.0f, 0.0f, face + shape.depth});
                shape.add(o);
            };
            start();
            eng::LogCapture log;
            AS_Bullet& b = fire();
            frames(4);
            EXPECT_EQ(log.count("all cast Target"), 1)
                << shape.what << ", face " << mm << " mm past the boundary";
            EXPECT_TRUE(b.destroyed) << shape.what << ", face " << mm << " mm past the boundary";
        }
    }
}

TEST_F(Bullet, ColliderIsCountedOncePerBullet) {
    content = [](eng::Scene& s) {
        // One object carries both routes: the tag with Enemy_static for the soldier's damage, and
        // the CountingReceiver for the processed hits. That lets the test show that only the
        // second is limited to once per bullet.
        eng::GameObject& target = box(s, "Target", {0, 0, 1}, Enemy_static::kTag);
        target.addComponent<eng::Animator>(enemyGraph());
        // High enough to survive four hits of 30, so every one of them can be read from the
        // health.
        target.addComponent<Enemy_static>().enemyHealth = 500;
        target.addComponent<CountingReceiver>();
    };
    tune = [](AS_Bullet& b) {
        b.ForceShoot = 0.0f;
        // Otherwise the first hit would end the bullet, and an ended bullet tests no further
        // stretch.
        b.DestroyWhenHit = false;
    };
    start();
    AS_Bullet& b = fire();
    frames(1);                            // first stretch: counted, processed
    b.transform().setPosition({0, 0, 2}); // its 2-unit stretches now cross the target again
    frames(3);
    EXPECT_EQ(receiver("Target").hits, 1);
    EXPECT_EQ(b.hitcount, 1);
    EXPECT_EQ(b.hittedList.size(), 1u);
    // One hit on the first stretch and one in each of the three later frames: 500 - 120 = 380.
    EXPECT_EQ(get("Target").enemyHealth, 500 - 4 * 30); // the tag route every time
}

TEST_F(Bullet, StruckBodyIsPushedAlongTheFlight) {
    content = [](eng::Scene& s) {
        box(s, "Crate", {0, 0, 10}).addComponent<eng::Rigidbody>().setUseGravity(false);
    };
    start();
    fire();
    frames(2);
    // 3000 over one physics step of 0.02 s on a mass of 1.
    const eng::Vec3 v = engine.find("Crate")->getComponent<eng::Rigidbody>()->velocity();
    EXPECT_NEAR(v.z, 60.0f, 0.5f);
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
}

TEST_F(Bullet, WithoutDestroyWhenHitFliesOnToTheHitLimit) {
    content = [](eng::Scene& s) {
        for (int i = 0; i < 5; ++i)
            box(s, "R" + std::to_string(i), {0, 0, 40.0f + 25.0f * i})
                .addComponent<CountingReceiver>();
    };
    tune = [](AS_Bullet& b) {
        b.DestroyWhenHit = false;
        // The receivers stand at 40, 65, 90, 115 and 140, so the third hit comes at 90 and the
        // last two must stay untouched.
        b.HitCountMax = 3;
    };
    start();
    AS_Bullet& b = fire();
    frames(20);
    EXPECT_EQ(receiver("R0").hits + receiver("R1").hits + receiver("R2").hits, 3);
    EXPECT_EQ(receiver("R3").hits + receiver("R4").hits, 0);
    // What a receiver is told differs from what the tag route does: 10 here, against the 30 a
    // soldier loses.
    EXPECT_EQ(receiver("R0").damage, 10);
    EXPECT_TRUE(b.destroyed);
}

TEST_F(Bullet, WithoutDestroyWhenHitADestroyerTagEndsIt) {
    content = [](eng::Scene& s) {
        box(s, "R0", {0, 0, 40}).addComponent<CountingReceiver>();
        box(s, "Ground", {0, 0, 110}, "scene");
        // Stands 50 units behind the ground, more than one stretch of 30. Closer, it could share
        // the ground's stretch and be hit as well, since every candidate of a stretch is handled.
        box(s, "R1", {0, 0, 160}).addComponent<CountingReceiver>();
    };
    tune = [](AS_Bullet& b) { b.DestroyWhenHit = false; };
    start();
    AS_Bullet& b = fire();
    frames(20);
    EXPECT_EQ(receiver("R0").hits, 1);
    EXPECT_EQ(receiver("R1").hits, 0);
    // The ground counts as a hit too, next to R0.
    EXPECT_EQ(b.hitcount, 2);
    EXPECT_TRUE(b.destroyed);
}

TEST_F(Bullet, ImpactEffectsFaceTheSurfaceAndGoAfterSevenSeconds) {
    content = [](eng::Scene& s) {
        box(s, "Plain", {0, 0, 10});
        // Five units to the side, so each bullet meets only its own box: one without a receiver,
        // which shows the bullet's effect, and one whose receiver brings its own.
        eng::GameObject& r = box(s, "Body", {5, 0, 10});
        r.addComponent<CountingReceiver>().ParticleHit =
            eng::Template("Blood", [](eng::GameObject&) {});
    };
    tune = [](AS_Bullet& b) { b.ParticleHit = eng::Template("Dust", [](eng::GameObject&) {}); };
    start();
    fire({0, 0, 0});
    fire({5, 0, 0});
    frames(1);
    ASSERT_NE(engine.find("Dust"), nullptr);
    ASSERT_NE(engine.find("Blood"), nullptr);
    // The box's near face looks back towards the shooter, so its normal, and with it the effect's
    // forward, is -z.
    EXPECT_NEAR(engine.find("Dust")->transform().forward().z, -1.0f, 1e-4f);
    EXPECT_NEAR(engine.find("Dust")->transform().position().z, 9.5f, 1e-3f);
    // With the first frame this makes 6.92 s, just short of the seven; the next 0.2 s leads to
    // 7.12 s.
    run(6.9f);
    EXPECT_NE(engine.find("Dust"), nullptr);
    run(0.2f);
    EXPECT_EQ(engine.find("Dust"), nullptr);
    EXPECT_EQ(engine.find("Blood"), nullptr);
}

TEST_F(Bullet, EndsAfterThreeSecondsOnceEndedAndAtItsLifeTime) {
    content = [](eng::Scene& s) { box(s, "Wall", {0, 0, 10}); };
    start();
    eng::Handle<AS_Bullet> ended = &fire();
    // Fifty units to the side of the wall, so it hits nothing and only its lifetime can remove it.
    eng::Handle<AS_Bullet> flying = &fire({50, 0, 0});
    frames(1);
    // Both checks bracket three seconds: 2.92 s have passed here and 3.12 s after the next run.
    run(2.9f);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(flying);
    run(0.2f);
    EXPECT_FALSE(ended);
    EXPECT_FALSE(flying); // LifeTime 3
}

TEST_F(Bullet, DrawsEachStretchAsANamedDebugLineAndLogsEveryCollider) {
    content = [](eng::Scene& s) { box(s, "Crate", {0, 0, 10}); };
    tune = [](AS_Bullet& b) {
        b.lineRenderer = eng::Template("Line", [](eng::GameObject& root) {
            root.addComponent<DebugLine>();
            root.addComponent<eng::MeshRenderer>();
        });
    };
    start();
    eng::LogCapture log;
    fire();
    frames(1);
    // The bullet names the line after the stretch's length and direction, so this finds the first
    // stretch of 20 units.
    eng::GameObject* line = engine.find("laser 20 direction (0, 0, 1)");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getComponent<DebugLine>()->position(0), eng::Vec3(0, 0, 0));
    // The line shows the whole stretch tested; it is not cut short at the crate at z = 10.
    EXPECT_EQ(line->getComponent<DebugLine>()->position(1), eng::Vec3(0, 0, 20));
    EXPECT_EQ(log.count("all cast Crate"), 1);
    // The line outlasts the bullet, whose lifetime is 3 s: it is still there at 9.92 s and gone at
    // 10.12 s.
    run(9.9f);
    EXPECT_NE(engine.find("laser 20 direction (0, 0, 1)"), nullptr);
    run(0.2f);
    EXPECT_EQ(engine.find("laser 20 direction (0, 0, 1)"), nullptr);
}

TEST_F(Bullet, IgnoresTheLayersOfItsStretchMask) {
    content = [](eng::Scene& s) {
        // The offset by layer keeps the soldiers at separate depths, from 5.2 to 7.9, all within
        // the first stretch and in front of "Seen".
        for (int layer : {eng::kLayerIgnoreRaycast, eng::kLayerEffects, eng::kLayerTriggers,
                          eng::kLayerPlayer, eng::kLayerWalkThrough})
            soldier(s, "L" + std::to_string(layer), {0, 0, 5.0f + layer * 0.1f})
                .gameObject()
                .setLayer(layer);
        soldier(s, "Seen", {0, 0, 15});
    };
    start();
    fire();
    frames(1);
    EXPECT_EQ(get("Seen").enemyHealth, 20);
    // These numbers must match the layer constants above, because the object names are built from
    // them; a name that is not found would be dereferenced as null.
    for (int layer : {2, 4, 26, 27, 29})
        EXPECT_EQ(get(("L" + std::to_string(layer)).c_str()).enemyHealth, 50) << layer;
}

TEST_F(Bullet, HeadReceiverWithoutDamageHolderStillSoundsAndDecays) {
    content = [this](eng::Scene& s) {
        // Has no Status to take the damage, yet the sound and the decay effect must still come.
        eng::GameObject& head = box(s, "Head", {0, 0, 10});
        auto& h = head.addComponent<eng::Hit_Head>();
        h.Sounds = {shot};
        h.DecayFX = eng::Template("Decay", [](eng::GameObject&) {});
        eng::GameObject& holder = box(s, "Held", {5, 0, 10});
        holder.addComponent<eng::Status>().HP = 100;
        holder.addComponent<eng::Hit_Head>();
    };
    start();
    fire();
    fire({5, 0, 0});
    frames(1);
    EXPECT_NE(engine.find(eng::AS_BulletHiter::kSoundObjectName), nullptr);
    EXPECT_NE(engine.find("Decay"), nullptr);
    // The head costs 30 HP although an untuned bullet reports a damage of 10 to its receivers.
    EXPECT_EQ(engine.find("Held")->getComponent<eng::Status>()->HP, 70);
}

class ActionCameraHooks : public Bullet {
  protected:
    void SetUp() override {
        Bullet::SetUp();
        // Kept apart from `content` so that a test can replace the targets and still call this to
        // get the camera, its lens and the recording preset.
        extra = [](eng::Scene& s) {
            eng::GameObject& cam = s.createObject("ActionCam");
            cam.addComponent<eng::ActionCamera>();
            cam.createChild("Lens").addComponent<eng::Camera>();
            cam.addComponent<RecordingPreset>();
        };
    }
    void scene(float receiverZ) {
        // `receiverZ` is captured by value because the function runs only when start() loads the
        // scene, after this call has returned.
        content = [this, receiverZ](eng::Scene& s) {
            extra(s);
            box(s, "Target", {0, 0, receiverZ}).addComponent<CountingReceiver>();
        };
    }
    // Needs a loaded scene, since the preset is looked up in it on each call.
    std::vector<std::string>& calls() { return engine.findObjectOfType<RecordingPreset>()->calls; }
    std::function<void(eng::Scene&)> extra;
};

TEST_F(ActionCameraHooks, FarReceiverIsDetectedEarlyThenStruck) {
    scene(100.0f);
    start();
    fire();
    frames(8);
    const std::vector<std::string> expected = {"Shoot", "FirstDetected Target",
                                               "TargetDetected Target", "TargetHited Target",
                                               "OnBulletDestroy"};
    std::vector<std::string> seen = calls();
    // Only neighbouring repeats are dropped, so hooks that came in a mixed order would still fail
    // the comparison.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end()); // per-step detections repeat
    EXPECT_EQ(seen, expected);
}

TEST_F(ActionCameraHooks, FirstStretchHitSilencesEverythingButShootAndDestroy) {
    scene(10.0f);
    start();
    AS_Bullet& b = fire();
    frames(5);
    EXPECT_TRUE(b.firsthited);
    // "OnBulletDestroy" is there after five frames, 0.1 s, so the hook fires when the bullet ends
    // and not when its object is removed three seconds later.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Shoot", "OnBulletDestroy"}));
}

TEST_F(ActionCameraHooks, GravityBulletForecastsItsFall) {
    // Fired level at 100 units/s, it drops about 4.9 units over 100: the target sits there.
    scene(100.0f);
    content = [this](eng::Scene& s) {
        extra(s);
        // The bullet needs one second for 100 units and falls 0.5 * 9.81 * 1 * 1, about 4.9, in
        // that time. The second box, at launch height, would be detected instead if the forecast
        // were a straight line.
        box(s, "Target", {0, -4.9f, 100}).addComponent<CountingReceiver>();
        box(s, "Level", {0, 0, 100}).addComponent<CountingReceiver>();
    };
    tune = [](AS_Bullet& b) {
        b.ForceShoot = 100.0f;
        // The look-ahead has to reach past the target at 100 for it to be found on the first step.
        b.DetectorLength = 200.0f;
    };
    start();
    AS_Bullet& b = fire();
    // fire() builds the bullet without gravity; switching it on before the first frame lets the
    // first forecast include the fall.
    b.getComponent<eng::Rigidbody>()->setUseGravity(true);
    frames(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Shoot", "FirstDetected Target"}));
}

} // namespace
} // namespace enemytest
