/*
 * Checks that a GenericEvent calls its listed methods by name, each with its own number, in list
 * order, and that a destroyed target costs one log line without stopping the rest.
 */
#include "menus/GenericEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Shared by all Ear components, so the order of calls across objects can be seen; the test clears
// it first.
std::vector<std::string> heard;

class Ear : public eng::Component {
    ENG_COMPONENT(Ear, eng::Component)
  public:
    void Hear(int code) { heard.push_back(gameObject().name() + ":" + std::to_string(code)); }
    // Makes Hear reachable by the name used in the event's entries.
    static void bindMethods(eng::MethodBinder<Ear>& m) { m.bind("Hear", &Ear::Hear); }
};

TEST(GenericEventTest, FiresEveryTargetInOrderAndSkipsOneThatIsGone) {
    heard.clear();
    eng::Engine engine;
    engine.scenes().addScene("wiring", [](eng::Scene&) {});
    engine.scenes().load("wiring");
    engine.flush();
    eng::GameObject& a = engine.createObject("A");
    a.addComponent<Ear>();
    eng::GameObject& b = engine.createObject("B");
    b.addComponent<Ear>();
    eng::GameObject& gone = engine.createObject("Gone");
    auto& ev = engine.createObject("Event").addComponent<GenericEvent>();
    // B is listed before A although A was created first, so the result shows list order. The
    // doomed target sits in the middle to show that the entry after it still fires.
    ev.event = {{&b, "Hear", 2}, {&gone, "Hear", 9}, {&a, "Hear", 1}};
    engine.destroy(gone);
    engine.frame(0.1f);

    eng::LogCapture log;
    ASSERT_TRUE(ev.call("InvokeEvent"));
    EXPECT_EQ(heard, (std::vector<std::string>{"B:2", "A:1"}));
    EXPECT_EQ(log.count("target object is gone"), 1);
}

} // namespace
