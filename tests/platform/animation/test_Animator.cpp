#include "AnimFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ControllerBuilder.h"
#include "platform/core/Log.h"

#include <functional>
#include <memory>

namespace {

using animtest::Recorder;
using eng::AnimatorCondition;
using eng::ControllerBuilder;
using eng::Timeline;
using eng::Vec3;

// A timeline with a length but no tracks or events, for tests in which only the passing of time
// matters.
Timeline held(float length) {
    Timeline t;
    t.length = length;
    return t;
}

// Builds the rig under test. The obj and rec pointers refer to the rig made last, so a test that
// calls makeAnimated in a loop has to destroy the old rig before the next pass overwrites them.
class AnimatorTest : public animtest::AnimFixture {
  protected:
    /// An object with a recorder and an animator playing `controller`.
    eng::Animator& makeAnimated(std::shared_ptr<const eng::AnimatorController> controller) {
        obj = &engine.createObject("Rig");
        rec = &obj->addComponent<Recorder>();
        return obj->addComponent<eng::Animator>(std::move(controller));
    }
    /// A controller with one state playing `t`.
    static std::shared_ptr<const eng::AnimatorController> single(Timeline t) {
        ControllerBuilder b("single");
        b.state("Play", std::move(t));
        return b.build();
    }
    eng::GameObject* obj = nullptr;
    Recorder* rec = nullptr;
};

// --- Transitions ----------------------------------------------------------------------------

struct ConditionCase {
    // Shown by SCOPED_TRACE, so a failure names the row it came from.
    const char* label;
    AnimatorCondition condition;
    // Applied after the first frame, when the animator is already running.
    std::function<void(eng::Animator&)> set;
    bool moves;
};

TEST_F(AnimatorTest, EachConditionKindGatesItsTransition) {
    // Rows with an empty setter rely on the starting values of 0 and false: "float less" moves
    // because 0 < 0.5, while "int not equals, same" stays because 0 equals 0. The comparisons are
    // strict, so 3 does not pass "greater than 3".
    const ConditionCase cases[] = {
        {"int equals", AnimatorCondition::intEquals("i", 7), [](auto& a) { a.setInteger("i", 7); },
         true},
        {"int equals, other", AnimatorCondition::intEquals("i", 7),
         [](auto& a) { a.setInteger("i", 6); }, false},
        {"int not equals", AnimatorCondition::intNotEquals("i", 0),
         [](auto& a) { a.setInteger("i", 2); }, true},
        {"int not equals, same", AnimatorCondition::intNotEquals("i", 0), [](auto&) {}, false},
        {"int greater", AnimatorCondition::intGreater("i", 3),
         [](auto& a) { a.setInteger("i", 4); }, true},
        {"int greater, equal", AnimatorCondition::intGreater("i", 3),
         [](auto& a) { a.setInteger("i", 3); }, false},
        {"int less", AnimatorCondition::intLess("i", 0), [](auto& a) { a.setInteger("i", -1); },
         true},
        {"float greater", AnimatorCondition::floatGreater("f", 0.5f),
         [](auto& a) { a.setFloat("f", 0.6f); }, true},
        {"float greater, below", AnimatorCondition::floatGreater("f", 0.5f),
         [](auto& a) { a.setFloat("f", 0.4f); }, false},
        {"float less", AnimatorCondition::floatLess("f", 0.5f), [](auto&) {}, true},
        {"bool true", AnimatorCondition::boolIs("b", true), [](auto& a) { a.setBool("b", true); },
         true},
        {"bool true, unset", AnimatorCondition::boolIs("b", true), [](auto&) {}, false},
        {"bool false", AnimatorCondition::boolIs("b", false), [](auto&) {}, true},
        {"trigger", AnimatorCondition::trigger("hide"), [](auto& a) { a.setTrigger("hide"); },
         true},
        {"trigger reset", AnimatorCondition::trigger("hide"),
         [](auto& a) {
             a.setTrigger("hide");
             // Set and reset fall between two frames, so the animator never gets to act on the
             // trigger.
             a.resetTrigger("hide");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ControllerBuilder b;
        b.intParameter("i").floatParameter("f").boolParameter("b").trigger("hide");
        b.state("A", held(1)).state("B", held(1));
        // B has no way back to A. A condition that holds from the start may therefore move the
        // animator in the first frame, and the check after the second still reads B.
        b.transition("A", "B").when(c.condition);
        auto& anim = makeAnimated(b.build());
        frames(1);
        c.set(anim);
        frames(1);
        EXPECT_EQ(anim.currentStateName(), c.moves ? "B" : "A");
        // Removes this rig so that the next row runs with only its own animator.
        engine.destroy(*obj);
        engine.flush();
    }
}

TEST_F(AnimatorTest, TriggersWaitUntilUsedAndAnyStateNeverRestartsItself) {
    ControllerBuilder b("enemy");
    b.intParameter("enemy_state").trigger("hide");
    b.state("Idle", held(1)).state("Fire", held(1)).state("Dead", held(2)).state("Hidden", held(1));
    b.transition("Idle", "Fire").when(AnimatorCondition::intEquals("enemy_state", 7));
    b.transition("Fire", "Hidden").when(AnimatorCondition::trigger("hide"));
    b.anyState("Dead").when(AnimatorCondition::intEquals("enemy_state", 4));
    auto& anim = makeAnimated(b.build());

    anim.setTrigger("hide"); // nothing from Idle uses it: it waits
    frames(3);
    EXPECT_EQ(anim.currentStateName(), "Idle");
    anim.setInteger("enemy_state", 7);
    frames(1);
    // The waiting trigger could already carry Fire on to Hidden, so stopping here shows that one
    // frame takes a single transition.
    EXPECT_EQ(anim.currentStateName(), "Fire");
    frames(1);
    EXPECT_EQ(anim.currentStateName(), "Hidden"); // the waiting trigger, now used up
    EXPECT_EQ(anim.currentStateName(), "Hidden");

    anim.setInteger("enemy_state", 4);
    frames(1);
    EXPECT_EQ(anim.currentStateName(), "Dead");
    frames(30); // the condition still holds; the state must not restart every frame
    // The frame that enters Dead already counts towards its time: 1 + 30 frames make 31/60 s,
    // about 0.517. Over the 2 s length that is a normalised time of about 0.258.
    EXPECT_NEAR(anim.stateTime(), 31 * kFrame, 1e-4);
    EXPECT_NEAR(anim.normalizedTime(), 31 * kFrame / 2.0f, 1e-4);
}

TEST_F(AnimatorTest, AfterEndTransitionWaitsForTheTimelineToEnd) {
    ControllerBuilder b;
    b.state("Shot", held(0.5f)).state("Idle", held(1));
    b.transition("Shot", "Idle").afterEnd();
    auto& anim = makeAnimated(b.build());
    // run() rounds to whole frames: 27 frames reach 0.45 s, just short of the 0.5 s end, and the
    // next 6 reach 0.55 s.
    run(0.45f);
    EXPECT_EQ(anim.currentStateName(), "Shot");
    run(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, BuildMistakesAreLoggedAndLeftOut) {
    eng::LogCapture log;
    ControllerBuilder b("broken");
    b.intParameter("n").state("A", held(1)).state("B", held(1)).defaultState("Nowhere");
    b.transition("A", "Missing");
    b.transition("A", "B").when(AnimatorCondition::floatGreater("n", 1.0f)); // n is an int
    b.transition("A", "B").when(AnimatorCondition::trigger("ghost"));
    auto c = b.build();
    // One message for each mistake: the unknown default state, the unknown target state, the float
    // condition on an int and the undeclared trigger.
    EXPECT_EQ(log.count("\"broken\""), 4);
    // With an unknown default the first state is used instead.
    EXPECT_EQ(c->defaultState(), 0);
    // A transition with a bad condition is dropped whole. Keeping it without the condition would
    // let A move to B unconditionally.
    EXPECT_TRUE(c->states()[0].transitions.empty());

    auto& anim = makeAnimated(c);
    anim.setInteger("nope", 1);
    anim.setInteger("nope", 2);
    anim.setFloat("n", 1.0f);
    EXPECT_EQ(log.count("no parameter \"nope\""), 1); // once per name, not per call
    EXPECT_EQ(log.count("is an int, not a float"), 1);
}

// --- Events ---------------------------------------------------------------------------------

Timeline markedTimeline() {
    // Events at 0 and at the full length sit on the edges of the range, where an interval check
    // most easily skips an event or fires it twice.
    Timeline t;
    t.length = 2.0f;
    t.event(0.0f, "Mark", std::string("start"));
    t.event(0.5f, "Mark", std::string("half"));
    t.event(1.5f, "Mark", std::string("late"));
    t.event(2.0f, "Mark", std::string("end"));
    return t;
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeOnTheScaledClock) {
    struct Case {
        float timeScale;
        float frame;
    };
    // The rows cover normal speed, half speed and coarse frames. Five real seconds are enough for
    // each: at half speed they still cover 2.5 s of the 2 s timeline.
    for (Case c : {Case{1.0f, kFrame}, Case{0.5f, kFrame}, Case{1.0f, 0.1f}}) {
        SCOPED_TRACE(c.timeScale);
        engine.time().timeScale = c.timeScale;
        makeAnimated(single(markedTimeline()));
        const double startReal = engine.time().realTime;
        run(5.0f, c.frame);
        ASSERT_EQ(rec->names(), (std::vector<std::string>{"start", "half", "late", "end"}));
        const float at[] = {0.0f, 0.5f, 1.5f, 2.0f};
        for (int i = 0; i < 4; ++i) {
            // Fired in the frame that passed its time; real time runs 1 / scale as long.
            double real = rec->calls[i].realTime - startReal;
            // At scale 0.5 the event at 1.5 is due after 1.5 / 0.5 = 3 real seconds. It may come
            // up to one frame later but not earlier, apart from the small rounding allowance.
            EXPECT_GE(real + 1e-4, at[i] / c.timeScale);
            EXPECT_LE(real, at[i] / c.timeScale + c.frame + 1e-4);
        }
        engine.destroy(*obj);
        engine.flush();
    }
}

TEST_F(AnimatorTest, LongFrameFiresEveryPassedEventOnceInOrder) {
    makeAnimated(single(markedTimeline()));
    // 1.6 s passes the events at 0, 0.5 and 1.5 in a single step and stops short of the one at
    // 2.0.
    longFrame(1.6f);
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"start", "half", "late"}));
    longFrame(5.0f);
    // The timeline has already ended, so this frame must not fire "end" again.
    longFrame(5.0f);
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"start", "half", "late", "end"}));
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerPassAlsoWhenAFrameWrapsSeveralTimes) {
    Timeline t;
    t.length = 1.0f;
    t.wrap = eng::WrapMode::Loop;
    t.event(0.0f, "Mark", std::string("top"));
    t.event(0.25f, "Mark", std::string("beat"));
    auto& anim = makeAnimated(single(t));
    run(3.0f, 0.05f); // 60 frames of 0.05 s: passes at 0, 1, 2 (the third wrap lands on 3)
    auto count = [&](const std::string& n) {
        auto names = rec->names();
        return std::count(names.begin(), names.end(), n);
    };
    EXPECT_EQ(count("beat"), 3);
    // One more than the beats: "top" fires at 0, 1, 2 and again at 3, where the last frame lands,
    // while the beat of that pass is still ahead.
    EXPECT_EQ(count("top"), 4);
    rec->calls.clear();
    longFrame(3.5f); // from 3.0 to 6.5: beats at 3.25, 4.25, 5.25, 6.25
    EXPECT_EQ(count("beat"), 4);
    // The tops at 4, 5 and 6. The one at 3 fired before the list was cleared and must not come
    // twice.
    EXPECT_EQ(count("top"), 3);
    // State time counts within the current pass, so 6.5 s reads as 0.5.
    EXPECT_NEAR(anim.stateTime(), 0.5f, 1e-3);
}

// --- Enabled flag ---------------------------------------------------------------------------

TEST_F(AnimatorTest, DisabledAnimatorNeitherMovesNorFires) {
    Timeline t = markedTimeline();
    t.position("", {{0.0f, Vec3(0.0f)}, {2.0f, Vec3(2.0f, 0.0f, 0.0f)}});
    auto& anim = makeAnimated(single(t));
    run(0.25f);
    const Vec3 before = obj->transform().localPosition();
    anim.setEnabled(false);
    // Enough time to pass both "half" and "late" if the animator were still running.
    run(1.5f);
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"start"}));
    EXPECT_EQ(obj->transform().localPosition(), before);
    anim.setEnabled(true); // picks up where it stopped
    frames(1);
    // The 1.5 s spent disabled is not caught up: only the one new frame is added.
    EXPECT_NEAR(anim.stateTime(), 0.25f + kFrame, 1e-4);
}

TEST_F(AnimatorTest, EventThatDisablesTheAnimatorStopsTheRestOfTheFrame) {
    Timeline t;
    t.length = 3.0f;
    t.position("", {{0.0f, Vec3(0.0f)}, {3.0f, Vec3(3.0f, 0.0f, 0.0f)}});
    t.event(1.0f, "Halt");
    // Shares its time with Halt but was added later, so it comes after it and is cancelled along
    // with the event at 2.0.
    t.event(1.0f, "Mark", std::string("same time, after"));
    t.event(2.0f, "Mark", std::string("later"));
    auto& anim = makeAnimated(single(t));
    rec->onHalt = [&] { anim.setEnabled(false); };
    longFrame(2.5f);
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"Halt"}));
    // The pose would be x = 2.5 if it had been written. Events run before the tracks are applied,
    // which is why a handler can still prevent the write.
    EXPECT_EQ(obj->transform().localPosition(), Vec3(0.0f)); // no pose written this frame
    longFrame(2.5f);
    EXPECT_EQ(rec->names().size(), 1u);
}

// --- Controllers ----------------------------------------------------------------------------

TEST_F(AnimatorTest, SwappingTheControllerStartsItsDefaultStateWithItsDefaults) {
    ControllerBuilder first("menu");
    first.intParameter("n", 5).state("Menu", markedTimeline());
    ControllerBuilder second("intro");
    Timeline intro;
    intro.length = 6.0f;
    intro.event(0.1f, "Mark", std::string("intro"));
    second.intParameter("n", 1).state("Wait", held(1)).state("Intro", intro).defaultState("Intro");
    // More parameters than the first, so many that the animator keeps them apart.
    for (const char* name : {"a", "b", "c", "d"})
        second.boolParameter(name, true);
    second.floatParameter("speed", 2.5f);

    auto& anim = makeAnimated(first.build());
    anim.setInteger("n", 9);
    run(0.25f);
    anim.setController(second.build());
    EXPECT_EQ(anim.currentStateName(), "Intro");
    EXPECT_EQ(anim.getInteger("n"), 1);
    EXPECT_TRUE(anim.getBool("d"));
    EXPECT_FLOAT_EQ(anim.getFloat("speed"), 2.5f);
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.0f);
    run(2.0f);
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"start", "intro"}));
    anim.setController(first.build());
    EXPECT_EQ(anim.getInteger("n"), 5);

    anim.setController(nullptr);
    frames(5);
    EXPECT_EQ(anim.currentStateName(), "");
}

TEST_F(AnimatorTest, EventMaySwapTheControllerMidFrame) {
    Timeline t;
    t.length = 2.0f;
    t.event(0.5f, "Halt");
    t.event(1.0f, "Mark", std::string("old"));
    Timeline next;
    next.length = 1.0f;
    next.event(0.0f, "Mark", std::string("new"));
    auto& anim = makeAnimated(single(t));
    // The test keeps no reference to the first controller, so the animator may lose the last one
    // while that controller's event is still being handled.
    rec->onHalt = [&] { anim.setController(single(next)); };
    longFrame(1.5f);
    frames(1);
    // "old" was also passed by the 1.5 s frame, but the swap at 0.5 discards what remained of it.
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"Halt", "new"}));
}

// Runs a test's reaction when its object is deactivated.
class OnDisable : public eng::Component {
    ENG_COMPONENT(OnDisable, eng::Component)
  public:
    void onDisable() override {
        if (react) react();
    }
    std::function<void()> react;
};

TEST_F(AnimatorTest, AFlagWriteMaySwapTheControllerMidFrame) {
    // The flag goes down on a frame after the state began, amid the writes of the tracks
    // that change; the tracks after it are written from bindings the swap let go of.
    Timeline t;
    t.length = 2.0f;
    t.active("Flash", {{0.0f, true}, {0.5f, false}});
    t.position("Arm", {{0.0f, Vec3(0.0f)}, {2.0f, Vec3(0.0f, 2.0f, 0.0f)}});
    Timeline next;
    next.length = 1.0f;
    next.event(0.0f, "Mark", std::string("new"));
    auto& anim = makeAnimated(single(t));
    auto& flash = obj->createChild("Flash");
    obj->createChild("Arm");
    flash.addComponent<OnDisable>().react = [&] { anim.setController(single(next)); };
    frames(2);
    longFrame(0.5f);
    frames(1);
    EXPECT_FALSE(flash.activeSelf());
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"new"}));
}

// --- Tracks ---------------------------------------------------------------------------------

TEST_F(AnimatorTest, TracksMoveChildrenToggleFlagsAndFadeWidgets) {
    Timeline t;
    t.length = 2.0f;
    // Paths are relative to the animator's object, with "/" between levels; an empty path means
    // the object itself.
    t.position("Head/Cam", {{0.0f, Vec3(0.0f)}, {2.0f, Vec3(0.0f, 4.0f, 0.0f)}});
    t.eulerRotation("", {{0.0f, Vec3(0.0f)}, {2.0f, Vec3(0.0f, 90.0f, 0.0f)}});
    t.active("Flash", {{0.0f, false}, {1.0f, true}});
    t.alpha("Black", {{0.0f, 1.0f}, {2.0f, 0.0f}});
    t.color("Black", {{0.0f, eng::Vec4(1.0f)}, {2.0f, eng::Vec4(0.0f, 0.0f, 0.0f, 1.0f)}});
    t.position("Nobody", {{0.0f, Vec3(1.0f)}});

    eng::LogCapture log;
    auto& anim = makeAnimated(single(t));
    // The children are created after the animator, so track paths have to be resolved later than
    // its construction.
    auto& cam = obj->createChild("Head").createChild("Cam");
    auto& flash = obj->createChild("Flash");
    auto& widget = obj->createChild("Black").addComponent<animtest::FakeWidget>();
    longFrame(0.5f);
    EXPECT_FALSE(flash.activeSelf());
    longFrame(0.5f);
    // At 1.0 of 2.0 s each interpolated track is halfway: 4 becomes 2, 90 degrees becomes 45 and
    // alpha 1 becomes 0.5. The active flag steps instead, and its key at 1.0 already applies.
    EXPECT_NEAR(cam.transform().localPosition().y, 2.0f, 1e-4);
    EXPECT_NEAR(obj->transform().localEulerAngles().y, 45.0f, 1e-2);
    EXPECT_TRUE(flash.activeSelf());
    EXPECT_NEAR(widget.alpha, 0.5f, 1e-5);
    EXPECT_NEAR(widget.color.x, 0.5f, 1e-5);
    EXPECT_NEAR(widget.color.w, 1.0f, 1e-5);
    longFrame(5.0f); // held at the end
    EXPECT_NEAR(cam.transform().localPosition().y, 4.0f, 1e-4);
    EXPECT_NEAR(widget.alpha, 0.0f, 1e-5);
    // Tracks without a target are reported once, not in each of the three frames, and do not stop
    // the other tracks.
    EXPECT_EQ(log.count("\"Nobody\""), 1);
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, HeldTracksAreWrittenWhenTheStateBeginsAndLeftAloneUntilItBeginsAgain) {
    const Vec3 armAt{1.0f, 0.0f, 0.0f};
    const Vec3 armTurn{0.0f, 30.0f, 0.0f};
    Timeline t;
    t.length = 2.0f;
    t.wrap = eng::WrapMode::Loop;
    t.position("Arm", {{0.0f, armAt}, {1.0f, armAt}, {2.0f, armAt}});
    t.eulerRotation("Arm", {{0.0f, armTurn}, {1.0f, armTurn}, {2.0f, armTurn}});
    t.active("Flash", {{0.0f, true}, {2.0f, true}});
    t.alpha("Black", {{0.0f, 0.5f}, {2.0f, 0.5f}}); // properties are always written
    t.position("Leg", {{0.0f, Vec3(0.0f)}, {2.0f, Vec3(0.0f, 2.0f, 0.0f)}});
    auto& anim = makeAnimated(single(t));
    auto& arm = obj->createChild("Arm");
    auto& flash = obj->createChild("Flash");
    auto& leg = obj->createChild("Leg");
    auto& widget = obj->createChild("Black").addComponent<animtest::FakeWidget>();
    flash.setActive(false);

    // Between equal keys a held rotation is the key itself, not a rounding of it.
    const eng::Track& turn = t.tracks[1];
    EXPECT_EQ(turn.sample(0.37f), turn.values.front());
    EXPECT_TRUE(turn.constant());
    EXPECT_FALSE(t.tracks[4].constant());

    longFrame(0.25f);
    EXPECT_EQ(arm.transform().localPosition(), armAt);
    EXPECT_TRUE(flash.activeSelf());
    const eng::Quat heldTurn = arm.transform().localRotation();
    const unsigned version = arm.transform().version();
    longFrame(0.25f);
    EXPECT_EQ(arm.transform().version(), version) << "a held pose moved";
    EXPECT_EQ(arm.transform().localRotation(), heldTurn);

    // Code takes the held joint and flag over; the changing track and the property go on.
    arm.transform().setLocalPosition({5.0f, 0.0f, 0.0f});
    flash.setActive(false);
    widget.alpha = 1.0f;
    longFrame(0.25f);
    EXPECT_EQ(arm.transform().localPosition(), Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_FALSE(flash.activeSelf());
    EXPECT_NEAR(widget.alpha, 0.5f, 1e-6);
    EXPECT_NEAR(leg.transform().localPosition().y, 0.75f, 1e-4);

    // Each frame's writes end with the news that poses were written, for the physics world.
    struct PoseCounter : eng::EngineSystem {
        void posesWritten(eng::Engine&) override { ++told; }
        int told = 0;
    };
    auto& counter = engine.addService(std::make_unique<PoseCounter>());
    engine.listenForPoses(counter);
    longFrame(0.25f);
    EXPECT_EQ(counter.told, 1);

    struct Restart {
        const char* how;
        std::function<void()> run;
    };
    const Restart restarts[] = {
        {"the state begins again", [&] { anim.play("Play"); }},
        {"the animator is enabled again",
         [&] {
             anim.setEnabled(false);
             anim.setEnabled(true);
         }},
    };
    for (const Restart& r : restarts) {
        SCOPED_TRACE(r.how);
        arm.transform().setLocalPosition({5.0f, 0.0f, 0.0f});
        flash.setActive(false);
        r.run();
        longFrame(0.25f);
        EXPECT_EQ(arm.transform().localPosition(), armAt);
        EXPECT_TRUE(flash.activeSelf());
    }
}

TEST_F(AnimatorTest, TargetsThatLeaveOrDieBetweenFramesAreFollowedOrSkipped) {
    Timeline t;
    t.length = 2.0f;
    for (const char* path : {"Gone", "Kept", "Away"})
        t.position(path, {{0.0f, Vec3(0.0f)}, {2.0f, Vec3(0.0f, 4.0f, 0.0f)}});
    makeAnimated(single(t));
    auto& gone = obj->createChild("Gone");
    auto& kept = obj->createChild("Kept");
    auto& away = obj->createChild("Away");
    longFrame(0.5f);
    engine.destroy(gone);
    engine.flush();
    away.setParent(nullptr); // still the animation's target, now outside the rig
    longFrame(0.5f);
    EXPECT_NEAR(kept.transform().localPosition().y, 2.0f, 1e-4);
    EXPECT_NEAR(away.transform().localPosition().y, 2.0f, 1e-4);
    engine.destroy(away);
    engine.flush();
    longFrame(0.5f);
    EXPECT_NEAR(kept.transform().localPosition().y, 3.0f, 1e-4);
}

TEST_F(AnimatorTest, ReactivatedObjectStartsOverWithoutOldTriggers) {
    // A pause panel: shown, hidden by "hide", switched off; shown again next pause.
    ControllerBuilder b("panel");
    b.trigger("hide");
    Timeline shown = held(0.3f);
    shown.event(0.0f, "Mark", std::string("show"));
    Timeline hidden = held(0.3f);
    hidden.active("", {{0.3f, false}});
    b.state("Shown", shown).state("Hidden", hidden);
    b.transition("Shown", "Hidden").when(AnimatorCondition::trigger("hide"));
    auto& anim = makeAnimated(b.build());
    run(0.5f);
    anim.setTrigger("hide");
    run(0.5f);
    // Hidden lasts 0.3 s, so within the 0.5 s run its active track has switched off the animator's
    // own object.
    EXPECT_FALSE(obj->activeSelf());
    anim.setTrigger("hide"); // left over while the panel is off
    obj->setActive(true);
    run(0.5f);
    // The leftover trigger would have moved the panel to Hidden and switched it off again.
    // Reactivation clears it and restarts the default state, which is why "show" is recorded a
    // second time.
    EXPECT_EQ(anim.currentStateName(), "Shown");
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"show", "show"}));
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysWhileTheGameIsPaused) {
    Timeline t = held(1.0f);
    t.event(0.5f, "Mark", std::string("half"));
    auto& scaled = makeAnimated(single(t));
    auto& panel = obj->createChild("Panel");
    auto& panelRec = panel.addComponent<Recorder>();
    auto& unscaled = panel.addComponent<eng::Animator>(single(t));
    unscaled.setUnscaledTime(true);
    // Stops the scaled clock; run() still advances real time, which the panel's animator follows.
    engine.time().timeScale = 0.0f;
    run(0.75f);
    EXPECT_FLOAT_EQ(scaled.stateTime(), 0.0f);
    EXPECT_NEAR(unscaled.normalizedTime(), 0.75f, 1e-4);
    EXPECT_EQ(panelRec.names(), (std::vector<std::string>{"half"}));
}

TEST_F(AnimatorTest, EventTargetReceivesTheEventsInsteadOfTheOwnObject) {
    Timeline fade = held(1.0f);
    fade.event(1.0f, "Mark", std::string("ActivateScene"));
    auto& anim = makeAnimated(single(fade));
    auto& screen = engine.createObject("Screen");
    auto& screenRec = screen.addComponent<Recorder>();
    anim.setEventTarget(&screen);
    run(1.5f);
    // With a target set the own object gets nothing, even though it has a recorder with a matching
    // method.
    EXPECT_TRUE(rec->calls.empty());
    EXPECT_EQ(screenRec.names(), (std::vector<std::string>{"ActivateScene"}));
}

} // namespace
