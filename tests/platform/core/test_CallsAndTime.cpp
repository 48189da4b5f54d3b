#include "CoreFixture.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Caller : public eng::Component {
    ENG_COMPONENT(Caller, eng::Component)
  public:
    // Makes the methods reachable by string through call(), invoke() and invokeRepeating(). A name
    // that is not bound here or in a base class is logged and refused.
    static void bindMethods(eng::MethodBinder<Caller>& b) {
        b.bind("Tick", &Caller::Tick);
        b.bind("Add", &Caller::Add);
        b.bind("Scale", &Caller::Scale);
        b.bind("Name", &Caller::Name);
    }
    // Stores the scaled time of each call, so a test can read both how often and when it ran.
    void Tick() { ticks.push_back(engine().time().time); }
    void Add(int n) { sum += n; }
    void Scale(float f) { factor = f; }
    void Name(const std::string& s) { label = s; }
    std::vector<double> ticks;
    int sum = 0;
    float factor = 0.0f;
    std::string label;
};

// Derived classes inherit their base's operations and add their own.
class LoudCaller : public Caller {
    ENG_COMPONENT(LoudCaller, Caller)
  public:
    static void bindMethods(eng::MethodBinder<LoudCaller>& b) {
        b.bind("Shout", &LoudCaller::Shout);
    }
    void Shout() { ++shouts; }
    int shouts = 0;
};

class CallsTest : public test::CoreFixture {
  protected:
    void SetUp() override {
        // The builder runs before loadScene() returns, so the pointer is set when a test begins.
        // It dangles once a test destroys the object, which is why the destruction test switches
        // to a handle.
        loadScene(
            [this](eng::Scene& s) { caller = &s.createObject("c").addComponent<LoudCaller>(); });
    }
    LoudCaller* caller = nullptr;
};

TEST_F(CallsTest, MethodTableCallsByNameWithEachArgumentType) {
    EXPECT_TRUE(caller->call("Add", 3));
    EXPECT_TRUE(caller->call("Add", 2.9f)); // floats reach int operations truncated
    EXPECT_TRUE(caller->call("Scale", 2));
    EXPECT_TRUE(caller->call("Name", std::string("x")));
    EXPECT_TRUE(caller->call("Shout"));
    // The int 3 and the truncated 2.9 add up to 5. These names are bound by the base class yet
    // called on the derived one.
    EXPECT_EQ(caller->sum, 5);
    EXPECT_FLOAT_EQ(caller->factor, 2.0f);
    EXPECT_EQ(caller->label, "x");
    EXPECT_EQ(caller->shouts, 1);
    EXPECT_EQ(eng::className(*caller), "LoudCaller");
}

TEST_F(CallsTest, UnknownNameLogsOneLineAndDoesNothing) {
    eng::LogCapture log;
    EXPECT_FALSE(caller->call("Nope"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Nope"));
    EXPECT_EQ(caller->sum, 0);
    EXPECT_FALSE(caller->gameObject().sendMessage("Nope"));
    // sendMessage() reports an unknown name in the same way as call(), with false and one more
    // line.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(CallsTest, DelayedAndRepeatingCallsFollowTheScaledClock) {
    struct Case {
        float scale;
        int frames;
        int expectedTicks;
    };
    // invokeRepeating first after 1 s, then every 0.5 s, for 3 s of real time.
    for (Case c : {Case{1.0f, 180, 5}, Case{0.5f, 180, 2}, Case{0.0f, 180, 0}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.scale);
        caller->cancelInvoke();
        caller->ticks.clear();
        engine.time().timeScale = c.scale;
        caller->invokeRepeating("Tick", 1.0f, 0.5f);
        frames(c.frames);
        EXPECT_EQ(static_cast<int>(caller->ticks.size()), c.expectedTicks) << "scale " << c.scale;
    }
    engine.time().timeScale = 1.0f;
    caller->cancelInvoke();
    caller->ticks.clear();
    caller->invoke("Tick", 0.5f);
    EXPECT_TRUE(caller->isInvoking("Tick"));
    frames(29);
    EXPECT_TRUE(caller->ticks.empty());
    frames(2);
    ASSERT_EQ(caller->ticks.size(), 1u);
    EXPECT_FALSE(caller->isInvoking("Tick"));
}

TEST_F(CallsTest, CallsRunWhileDisabledAndEndWithDestructionOrCancel) {
    caller->invoke("Tick", 0.1f);
    caller->setEnabled(false);
    caller->gameObject().setActive(false);
    frames(10);
    EXPECT_EQ(caller->ticks.size(), 1u);

    caller->invokeRepeating("Tick", 0.1f, 0.1f);
    caller->invoke("Shout", 0.1f);
    caller->cancelInvoke("Tick");
    frames(10);
    // Cancelling by name removes the repeating Tick alone, so its count stays at one while Shout
    // still arrives.
    EXPECT_EQ(caller->ticks.size(), 1u);
    EXPECT_EQ(caller->shouts, 1);

    caller->invokeRepeating("Tick", 0.1f, 0.1f);
    eng::Handle<LoudCaller> h(caller);
    engine.destroy(caller->gameObject());
    frames(30);
    EXPECT_FALSE(h);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(CallsTest, TenThousandPendingCallsRunInDueOrder) {
    std::vector<eng::Handle<Caller>> callers;
    for (int i = 0; i < 100; ++i) {
        auto& c = engine.createObject("many").addComponent<Caller>();
        // Queued latest first, from 1.00 s down to 0.01 s, so the order of insertion is the
        // reverse of the order in which they fall due.
        for (int k = 100; k > 0; --k)
            c.invoke("Tick", 0.01f * static_cast<float>(k));
        callers.emplace_back(&c);
    }
    EXPECT_GE(engine.scheduler().pendingCount(), 10000u);
    // 61 frames are about 1.017 s, just past the latest call.
    frames(61);
    for (auto& c : callers) {
        ASSERT_EQ(c->ticks.size(), 100u);
        EXPECT_TRUE(std::is_sorted(c->ticks.begin(), c->ticks.end()));
    }
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}

// Routines wait on the real clock, the scaled clock, frames and conditions.
class Waiter : public eng::Component {
    ENG_COMPONENT(Waiter, eng::Component)
  public:
    eng::Routine realWait() {
        co_await eng::WaitRealSeconds{2.0f};
        doneAtReal = engine().time().realTime;
    }
    // Each stage marks one finished wait, so a test can tell which wait the routine is held at.
    eng::Routine steps() {
        co_await eng::WaitFrames{1};
        ++stage;
        co_await eng::WaitSeconds{1.0f};
        ++stage;
        co_await eng::WaitUntil{[this] { return flag; }};
        ++stage;
    }
    // Stays negative until the routine resumes, which lets a test tell "not yet" from any real
    // time.
    double doneAtReal = -1.0;
    int stage = 0;
    bool flag = false;
};

TEST_F(CallsTest, TimedRoutinesWaitRealSecondsAtAnyTimeScale) {
    auto& w = engine.createObject("w").addComponent<Waiter>();
    engine.time().timeScale = 0.0f;
    w.startRoutine(w.realWait());
    // 119 frames are 1.98 s, just short of the two-second wait, and two more pass it. Scaled time
    // stands still throughout.
    frames(119);
    EXPECT_LT(w.doneAtReal, 0.0);
    frames(2);
    EXPECT_NEAR(w.doneAtReal, 2.0, 1.0 / 30.0);

    engine.time().timeScale = 1.0f;
    w.startRoutine(w.steps());
    EXPECT_EQ(w.stage, 0);
    frames(1);
    EXPECT_EQ(w.stage, 1);
    frames(61);
    EXPECT_EQ(w.stage, 2);
    // The condition is still false, so extra frames must not move the routine on.
    frames(5);
    EXPECT_EQ(w.stage, 2);
    w.flag = true;
    frames(1);
    EXPECT_EQ(w.stage, 3);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(CallsTest, StoppedRoutineNeverResumes) {
    auto& w = engine.createObject("w").addComponent<Waiter>();
    w.startRoutine(w.realWait());
    w.stopAllRoutines();
    // 2.5 s, well beyond the two-second wait that was cancelled.
    frames(150);
    EXPECT_LT(w.doneAtReal, 0.0);
}

class Stepper : public eng::Component {
    ENG_COMPONENT(Stepper, eng::Component)
  public:
    void onFixedUpdate() override { ++steps; }
    int steps = 0;
};

TEST_F(CallsTest, PhysicsStepsFollowTheScaledClock) {
    auto& s = engine.createObject("s").addComponent<Stepper>();
    frames(60); // one second: 50 steps of 0.02 s
    EXPECT_EQ(s.steps, 50);
    engine.time().timeScale = 0.0f;
    frames(60);
    EXPECT_EQ(s.steps, 50);
    engine.time().timeScale = 0.5f;
    // One real second at half scale is 0.5 s, or 25 more steps.
    frames(60);
    EXPECT_EQ(s.steps, 75);
    // Unclamped, five seconds at half scale would run 125 steps; only two are allowed through.
    frames(1, 5.0f); // a stall is clamped to the longest frame
    EXPECT_EQ(s.steps, 77);
}

} // namespace
