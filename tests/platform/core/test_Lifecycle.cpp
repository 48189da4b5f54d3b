#include "CoreFixture.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/RenderRegistry.h"

#include <string>
#include <vector>

namespace {

// Lives outside the components so that a destroy note can still be read after its probe is gone.
std::vector<std::string> events;

// Records every hook it receives with its object's name.
class Probe : public eng::Component {
    ENG_COMPONENT(Probe, eng::Component)
  public:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    // Counted instead of noted, so that the event list does not grow with every frame and can be
    // compared exactly.
    void onUpdate() override { ++updates; }
    void onFixedUpdate() override { ++fixedUpdates; }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void note(const char* what) { events.push_back(gameObject().name() + ":" + what); }
    int updates = 0;
    int fixedUpdates = 0;
};

// Reads another object's probe in its creation step; the other must already be created.
class Reader : public eng::Component {
    ENG_COMPONENT(Reader, eng::Component)
  public:
    // Expects an object named "b" to carry a Probe; if there is no such object the flag stays
    // false.
    void onStart() override {
        auto* other = engine().find("b");
        sawCreatedPeer = other && other->getComponent<Probe>()->created();
    }
    bool sawCreatedPeer = false;
};

// A subclass that leaves out ENG_COMPONENT inherits its base's declaration, and with it the
// base's hook lists: addComponent refuses it when it is compiled.
class Undeclared : public Probe {
  public:
    void onUpdate() override {}
};
static_assert(eng::DeclaredComponent<Probe>);
static_assert(eng::DeclaredComponent<eng::Component>);
static_assert(!eng::DeclaredComponent<Undeclared>);
static_assert(!eng::DeclaredComponent<std::string>);

class LifecycleTest : public test::CoreFixture {
  protected:
    // The list outlives each fixture, so notes left by an earlier test must go before the next one
    // compares it.
    void SetUp() override { events.clear(); }
};

TEST_F(LifecycleTest, WholeSceneIsCreatedBeforeAnyFirstStep) {
    // The Reader sits between the two probes, so "b" comes later in the scene but must still be
    // created before the Reader's first step.
    loadScene([](eng::Scene& s) {
        s.createObject("a").addComponent<Probe>();
        s.createObject("a").addComponent<Reader>();
        s.createObject("b").addComponent<Probe>();
    });
    EXPECT_EQ(events, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
    frames(1);
    // Four notes from loading plus one start for each of the two probes.
    EXPECT_EQ(events.size(), 6u);
    EXPECT_EQ(events[4], "a:start");
    // The look-up returns a base pointer; the cast holds because the class name was matched.
    auto* reader = static_cast<Reader*>(engine.findComponentByClassName("Reader"));
    EXPECT_TRUE(reader->sawCreatedPeer);
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledComponentsGetNoHooks) {
    Probe* inactive = nullptr;
    Probe* disabled = nullptr;
    Probe* child = nullptr;
    loadScene([&](eng::Scene& s) {
        auto& parent = s.createObject("parent");
        child = &parent.createChild("child").addComponent<Probe>();
        // Switched off inside the builder, before any hook runs, so the child is never created in
        // the meantime.
        parent.setActive(false);
        inactive = &s.createObject("inactive").addComponent<Probe>();
        inactive->gameObject().setActive(false);
        disabled = &s.createObject("disabled").addComponent<Probe>();
        disabled->setEnabled(false);
    });
    frames(5);
    EXPECT_FALSE(inactive->created());
    EXPECT_EQ(inactive->updates, 0);
    EXPECT_EQ(child->updates, 0);
    // A disabled component on an active object is still created and only misses its updates,
    // whereas one on an inactive object is not created at all.
    EXPECT_TRUE(disabled->created());
    EXPECT_EQ(disabled->updates, 0);
    EXPECT_EQ(disabled->fixedUpdates, 0);

    // Activating the parent creates, enables and starts the child.
    child->gameObject().parent()->setActive(true);
    frames(1);
    EXPECT_TRUE(child->created());
    EXPECT_EQ(child->updates, 1);
}

TEST_F(LifecycleTest, ObjectActivatedInsideABuildScopeIsCreatedWhenTheScopeEnds) {
    loadScene([](eng::Scene&) {});
    auto& sleeper = engine.createObject("sleeper");
    sleeper.setActive(false);
    auto& probe = sleeper.addComponent<Probe>();
    {
        eng::Engine::BuildScope scope(engine);
        sleeper.setActive(true);
        EXPECT_FALSE(probe.created()); // held back while the scope builds
    }
    EXPECT_TRUE(probe.created());
    EXPECT_TRUE(probe.isActiveAndEnabled());
    frames(1);
    EXPECT_EQ(probe.updates, 1);
}

TEST_F(LifecycleTest, HandleGoesEmptyAtTheEndOfTheFrameOfDestruction) {
    eng::Handle<Probe> probe;
    eng::Handle<eng::GameObject> child;
    loadScene([&](eng::Scene& s) {
        auto& o = s.createObject("victim");
        probe = &o.addComponent<Probe>();
        child = &o.createChild("kid");
    });
    frames(1);
    // Only marks the object; its child goes with it at the end of the frame, although nothing
    // destroys the child directly.
    engine.destroy(probe->gameObject());
    EXPECT_TRUE(probe); // still there until the frame ends
    frames(1);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(child);
    EXPECT_EQ(events.back(), "victim:destroy");
}

// Destroys every other object tagged "target" from its frame hook, and spawns a replacement.
class Reaper : public eng::Component {
    ENG_COMPONENT(Reaper, eng::Component)
  public:
    // Removes and adds objects while the engine is running update hooks. A newcomer is made on
    // each update, whether or not any targets are left.
    void onUpdate() override {
        for (auto* o : engine().findAllWithTag("target"))
            engine().destroy(*o);
        engine().createObject("newcomer").addComponent<Probe>();
    }
};

TEST_F(LifecycleTest, DestructionAndCreationDuringIterationAreSafe) {
    std::vector<eng::Handle<Probe>> probes;
    loadScene([&](eng::Scene& s) {
        for (int i = 0; i < 20; ++i) {
            auto& o = s.createObject("t" + std::to_string(i));
            o.setTag("target");
            probes.emplace_back(&o.addComponent<Probe>());
        }
        s.createObject("reaper").addComponent<Reaper>();
    });
    frames(1);
    for (auto& p : probes)
        EXPECT_FALSE(p);
    frames(3);
    EXPECT_EQ(engine.findAllWithTag("target").size(), 0u);
    int newcomers = 0;
    for (auto* o : engine.allObjects())
        newcomers += o->name() == "newcomer";
    // One newcomer for each of the four frames run, the first together with the three after it.
    // The name test leaves out the reaper itself.
    EXPECT_EQ(newcomers, 4);
}

TEST_F(LifecycleTest, DelayedDestroyRunsOnTheScaledClock) {
    eng::Handle<eng::GameObject> o;
    loadScene([&](eng::Scene& s) { o = &s.createObject("timed"); });
    engine.destroy(*o, 1.0f);
    // Set after the destruction was requested, yet it still stretches the delay: 130 frames at
    // half scale are 1.08 s, past the one second asked for, while 100 are not.
    engine.time().timeScale = 0.5f;
    frames(100); // 1.67 s real, 0.83 s scaled
    EXPECT_TRUE(o);
    frames(30);
    EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, TemplateSpawnsPlacedAndCreated) {
    loadScene([](eng::Scene&) {});
    eng::Template tmpl("Crate", [](eng::GameObject& root) {
        root.createChild("lid").transform().setLocalPosition({0, 1, 0});
        root.addComponent<Probe>();
    });
    // The lid's offset points along the vertical axis, so the 90 degree turn about that axis
    // leaves it alone and the lid ends up at the spawn point plus one unit of height.
    auto* crate = engine.spawn(tmpl, {5, 0, 0}, eng::math::euler(0, 90, 0));
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->name(), "Crate");
    // No frame has run since spawn(), so creation happens within the call.
    EXPECT_TRUE(crate->getComponent<Probe>()->created());
    auto lid = crate->child("lid")->transform().position();
    EXPECT_NEAR(lid.x, 5.0f, 1e-5f);
    EXPECT_NEAR(lid.y, 1.0f, 1e-5f);
    // A template with nothing to build yields a null pointer, so callers must check the result.
    EXPECT_EQ(engine.spawn(eng::Template{}, {}, eng::kQuatIdentity), nullptr);
}

TEST_F(LifecycleTest, LookUpsSeeActiveObjectsOnly) {
    loadScene([](eng::Scene& s) {
        auto& a = s.createObject("a");
        a.setTag("enemy");
        auto& b = s.createObject("b");
        b.setTag("enemy");
        b.setActive(false);
        auto& root = s.createObject("root");
        root.createChild("c1").addComponent<Probe>();
        root.createChild("c2").addComponent<Reader>();
    });
    EXPECT_EQ(engine.findAllWithTag("enemy").size(), 1u);
    EXPECT_EQ(engine.findWithTag("enemy")->name(), "a");
    EXPECT_EQ(engine.find("b"), nullptr);
    auto* root = engine.find("root");
    EXPECT_EQ(root->getComponentInChildren<Probe>()->gameObject().name(), "c1");
    EXPECT_NE(root->getComponentInChildren<Reader>(), nullptr);
    // getComponent() looks at the object itself and not at its children, unlike the two look-ups
    // above.
    EXPECT_EQ(root->getComponent<Probe>(), nullptr);
    EXPECT_NE(engine.findComponentByClassName("Reader"), nullptr);
    EXPECT_EQ(root->findPath("c2")->name(), "c2");
}

} // namespace

namespace {

// Names and tags are indexed; every change of them must move the object in its index and keep
// scene order, so that the first match is the one created first.
TEST_F(LifecycleTest, IndexedLookUpsFollowRenamesRetagsMovesAndDestruction) {
    eng::GameObject *first = nullptr, *second = nullptr, *third = nullptr;
    loadScene([&](eng::Scene& s) {
        first = &s.createObject("x");
        second = &s.createObject("y");
        third = &s.createObject("x");
    });
    second->setName("x");
    EXPECT_EQ(engine.find("x"), first);
    EXPECT_EQ(engine.find("y"), nullptr);
    first->setName("z");
    EXPECT_EQ(engine.find("x"), second); // second was created before third
    first->setName("x");
    EXPECT_EQ(engine.find("x"), first); // back at its place in scene order

    for (auto* o : {third, first, second})
        o->setTag("crowd");
    EXPECT_EQ(engine.findAllWithTag("crowd"),
              (std::vector<eng::GameObject*>{first, second, third}));
    second->setTag("alone");
    EXPECT_EQ(engine.findAllWithTag("crowd"), (std::vector<eng::GameObject*>{first, third}));
    EXPECT_EQ(engine.findWithTag("alone"), second);

    // The persistent scene is searched after the active one.
    engine.dontDestroyOnLoad(*first);
    EXPECT_EQ(engine.find("x"), second);
    EXPECT_EQ(engine.findAllWithTag("crowd"), (std::vector<eng::GameObject*>{third, first}));

    engine.destroy(*second);
    engine.destroy(*third);
    frames(1);
    EXPECT_EQ(engine.find("x"), first);
    EXPECT_EQ(engine.findWithTag("alone"), nullptr);
    std::vector<eng::GameObject*> reused{second};
    engine.findAllWithTag("crowd", reused);
    EXPECT_EQ(reused, (std::vector<eng::GameObject*>{first}));
}

TEST_F(LifecycleTest, ManyDestructionsKeepEveryOtherObjectAndItsOrder) {
    std::vector<eng::GameObject*> kept;
    loadScene([&](eng::Scene& s) {
        for (int i = 0; i < 300; ++i) {
            auto& o = s.createObject("o" + std::to_string(i));
            o.setTag(i % 3 == 0 ? "keep" : "drop");
            if (i % 3 == 0) kept.push_back(&o);
        }
    });
    for (auto* o : engine.findAllWithTag("drop"))
        engine.destroy(*o);
    frames(1);
    std::vector<eng::GameObject*> all;
    for (auto* o : engine.allObjects())
        all.push_back(o);
    EXPECT_EQ(all, kept);
    EXPECT_EQ(engine.findAllWithTag("keep"), kept);
    EXPECT_EQ(engine.find("o3"), kept[1]);
    EXPECT_EQ(engine.find("o4"), nullptr);
    // Objects made while walking the view are not visited in that walk.
    int visited = 0;
    for (auto* o : engine.allObjects()) {
        (void)o;
        ++visited;
        engine.createObject("late");
    }
    EXPECT_EQ(visited, 100);
}

} // namespace

namespace {

TEST_F(LifecycleTest, CamerasAreListedWhileLiveAndTheTaggedOneIsMain) {
    eng::Camera *plain = nullptr, *tagged = nullptr, *asleep = nullptr;
    loadScene([&](eng::Scene& s) {
        plain = &s.createObject("plain").addComponent<eng::Camera>();
        auto& inactive = s.createObject("asleep");
        asleep = &inactive.addComponent<eng::Camera>();
        inactive.setActive(false);
        auto& main = s.createObject("main");
        main.setTag("MainCamera");
        tagged = &main.addComponent<eng::Camera>();
    });
    const auto* registry = eng::RenderRegistry::find(engine);
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->cameras(), (std::vector<eng::Camera*>{plain, tagged}));
    EXPECT_EQ(eng::Camera::main(engine), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(eng::Camera::main(engine), plain);
    asleep->gameObject().setActive(true);
    engine.destroy(plain->gameObject());
    frames(1);
    EXPECT_EQ(registry->cameras(), (std::vector<eng::Camera*>{asleep}));
    EXPECT_EQ(eng::Camera::main(engine), asleep);
}

} // namespace
