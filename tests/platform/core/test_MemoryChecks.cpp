// What memory checks see. Under the address sanitizer a destroyed component is a freed heap
// block, as a destroyed object is, so a read through a pointer kept past the destruction is
// reported instead of being served by a pool slot. In debug builds a watcher's callback that
// changes the watcher lists stops the program; a transform's changes count in its own engine.

#include "CoreFixture.h"

#include <cstdio>
#include <functional>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LONGSHOT_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LONGSHOT_TEST_ASAN 1
#endif

namespace {

class Marker : public eng::Component {
    ENG_COMPONENT(Marker, eng::Component)
  public:
    int value = 7;
};

// Does what the watchers' rules forbid when told of a move.
class Breaker : public eng::TransformWatcher {
  public:
    Breaker(eng::Transform& t, std::function<void(Breaker&)> act)
        : watched(t), act(std::move(act)) {
        t.addWatcher(*this);
        t.rearmWatchers();
    }
    void transformMoved() override { act(*this); }
    eng::Transform& watched;
    std::function<void(Breaker&)> act;
};

// Counts what it is told and reads its pose again each time.
class Counter : public eng::TransformWatcher {
  public:
    void transformMoved() override { ++moves; }
    int moves = 0;
};

class MemoryChecks : public test::CoreFixture {
  protected:
    void SetUp() override {
        loadScene([](eng::Scene&) {});
    }
};

} // namespace

TEST_F(MemoryChecks, AUseAfterDestructionIsReportedForAComponentAsForAnObject) {
#if !defined(LONGSHOT_TEST_ASAN)
    GTEST_SKIP() << "needs the address sanitizer";
#endif
    eng::GameObject& o = engine.createObject("Gone");
    Marker* component = &o.addComponent<Marker>();
    eng::GameObject* object = &o;
    engine.destroy(o);
    frames(1);
    EXPECT_DEATH(std::printf("%d\n", component->value), "heap-use-after-free");
    EXPECT_DEATH(std::printf("%d\n", object->layer()), "heap-use-after-free");
}

TEST_F(MemoryChecks, AWatcherThatChangesTheListsWhileToldStopsADebugBuild) {
#if defined(NDEBUG)
    GTEST_SKIP() << "checked in debug builds";
#endif
    eng::GameObject& o = engine.createObject("Watched");
    eng::Transform& other = engine.createObject("Other").transform();
    Counter extra;
    const std::pair<const char*, std::function<void(Breaker&)>> breaches[] = {
        {"removes itself", [](Breaker& b) { b.watched.removeWatcher(b); }},
        {"adds a watcher", [&](Breaker&) { other.addWatcher(extra); }},
        {"rearms", [](Breaker& b) { b.watched.rearmWatchers(); }},
        {"moves another transform",
         [&](Breaker&) {
             other.setLocalPosition({0.0f, 2.0f, 0.0f});
         }},
    };
    for (const auto& [what, act] : breaches) {
        Breaker breaker(o.transform(), act);
        EXPECT_DEATH(o.transform().setLocalPosition(o.transform().localPosition() + 1.0f),
                     "watcher lists")
            << what;
        o.transform().removeWatcher(breaker);
    }
}

TEST_F(MemoryChecks, EachEngineCountsItsOwnTransformsChanges) {
    eng::Engine other;
    other.scenes().addScene("Other", [](eng::Scene&) {});
    other.scenes().load("Other");
    other.flush();
    eng::GameObject& here = engine.createObject("Here");
    eng::GameObject& there = other.createObject("There");
    Counter counter;
    there.transform().addWatcher(counter);
    there.transform().rearmWatchers();
    const eng::TransformChanges before = other.transformChanges();

    here.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    here.setLayer(3);
    here.setParent(&engine.createObject("Parent"));
    EXPECT_EQ(other.transformChanges().moves, before.moves);
    EXPECT_EQ(other.transformChanges().scales, before.scales);
    EXPECT_EQ(counter.moves, 0);

    there.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    EXPECT_GT(other.transformChanges().moves, before.moves);
    EXPECT_GT(other.transformChanges().scales, before.scales);
    EXPECT_EQ(counter.moves, 1);
    there.transform().removeWatcher(counter);
}
