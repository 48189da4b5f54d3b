#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"

namespace {

using eng::Vec2;

class PointerTest : public test::UiFixture {
  protected:
    /// A button of 200 × 100 reference pixels centred at `centre`, calling Panel(code).
    eng::Button& button(const std::string& name, Vec2 centre, int code,
                        eng::GameObject* parent = nullptr) {
        auto& b = add<eng::Button>(name, parent);
        b.place({0.0f, 0.0f}, centre, {200.0f, 100.0f});
        b.addCall(*receiverObject, "Panel", code);
        return b;
    }
};

TEST_F(PointerTest, HitTestTakesTheTopmostShownWidget) {
    auto& under = button("Under", {500, 500}, 1);
    auto& over = button("Over", {550, 500}, 2); // later sibling: on top
    auto& label = add<eng::Label>("Caption");   // drawn last, takes no hits
    label.place({0.0f, 0.0f}, {500, 500}, {400, 200});
    EXPECT_EQ(ui.hitTest({520, 500}), &over);
    EXPECT_EQ(ui.hitTest({420, 500}), &under);

    over.gameObject().setActive(false);
    EXPECT_EQ(ui.hitTest({520, 500}), &under);
    over.gameObject().setActive(true);

    // Canvases: equal sort orders stack in order of making, a higher sort order goes on top,
    // and a panel keeps the press from the buttons under it.
    eng::GameObject& popupRoot = engine.createObject("Popup");
    auto& popup = popupRoot.addComponent<eng::Canvas>();
    auto& panel = popupRoot.createChild("Panel").addComponent<eng::Panel>();
    panel.place({0.0f, 0.0f}, {500, 500}, {100, 100});
    EXPECT_EQ(ui.hitTest({520, 500}), &panel);
    canvas->sortOrder = 5;
    EXPECT_EQ(ui.hitTest({520, 500}), &over);
    popup.sortOrder = 6;
    EXPECT_EQ(ui.hitTest({520, 500}), &panel);
    tap({520, 500});
    EXPECT_TRUE(receiver->codes.empty());
    EXPECT_EQ(ui.hitTest({620, 500}), &over); // beside the panel
    EXPECT_EQ(ui.hitTest({1500, 900}), nullptr);
}

TEST(PointerLateInstallTest, CanvasesShownBeforeTheServiceAreFound) {
    eng::Engine engine;
    eng::GameObject& root = engine.createObject("Canvas");
    root.addComponent<eng::Canvas>();
    auto& b = root.createChild("Play").addComponent<eng::Button>();
    b.place({0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    auto& ui = eng::UiSystem::install(engine);
    EXPECT_EQ(ui.hitTest({960.0f, 540.0f}), &b);
}

TEST_F(PointerTest, ClickCallsTheBoundOperationWithItsCode) {
    auto& b = button("Resume", {500, 500}, 2);
    tap({500, 500});
    EXPECT_EQ(receiver->codes, std::vector<int>{2});

    // Pressed, dragged off and released outside: no click; the pressed look follows the finger.
    ui.pointerDown(7, {500, 500});
    EXPECT_EQ(b.state(), eng::ButtonState::Pressed);
    ui.pointerMove(7, {900, 500});
    EXPECT_EQ(b.state(), eng::ButtonState::Normal);
    ui.pointerUp(7, {900, 500});
    EXPECT_EQ(receiver->codes.size(), 1u);

    // Not interactable: no click, the disabled look, and the press still does not fall through.
    b.interactable = false;
    EXPECT_EQ(b.state(), eng::ButtonState::Disabled);
    EXPECT_EQ(&b.currentLook(), &b.disabledLook);
    EXPECT_TRUE(ui.pointerDown(eng::kMousePointer, {500, 500}));
    ui.pointerUp(eng::kMousePointer, {500, 500});
    EXPECT_EQ(receiver->codes.size(), 1u);

    // Made not interactable while held: the release does not click.
    b.interactable = true;
    ui.pointerDown(eng::kMousePointer, {500, 500});
    b.interactable = false;
    ui.pointerUp(eng::kMousePointer, {500, 500});
    EXPECT_EQ(receiver->codes.size(), 1u);
}

TEST_F(PointerTest, InactiveRoutingStopsAllButAlwaysOnControls) {
    eng::GameObject& routing = engine.createObject("EventSystem");
    routing.addComponent<eng::EventRouter>();
    routing.setActive(false);
    auto& pause = button("Pause", {300, 300}, 1);
    auto& skip = button("Skip", {800, 300}, 9);
    skip.alwaysOn = true;

    tap({300, 300});
    tap({800, 300});
    EXPECT_EQ(receiver->codes, std::vector<int>{9});
    EXPECT_FALSE(pause.responds());

    EXPECT_TRUE(ui.click("Skip"));
    auto refused = ui.click("Pause");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.reason.find("event routing"), std::string::npos);

    routing.setActive(true);
    tap({300, 300});
    EXPECT_TRUE(ui.click("Pause"));
    EXPECT_EQ(receiver->codes, (std::vector<int>{9, 9, 1, 1}));
}

TEST_F(PointerTest, ScriptedClickNamesWhyItWasRefused) {
    auto& b = button("Next", {300, 300}, 4);
    add<eng::Label>("Caption");
    struct Case {
        const char* name;
        const char* reason; // nullptr: clicked
    };
    b.interactable = false;
    for (Case c : {Case{"Next", "not interactable"}, Case{"Nobody", "no object named"},
                   Case{"Caption", "has no Button"}}) {
        SCOPED_TRACE(c.name);
        auto r = ui.click(c.name);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
    }
    b.interactable = true;
    b.gameObject().setActive(false);
    EXPECT_NE(ui.click("Next").reason.find("inactive"), std::string::npos);
    EXPECT_TRUE(receiver->codes.empty());
    b.gameObject().setActive(true);
    EXPECT_TRUE(ui.click("Next"));
    EXPECT_EQ(receiver->codes, std::vector<int>{4});
}

TEST_F(PointerTest, SliderFollowsTheDraggingFingerOnly) {
    auto& s = add<eng::Slider>("Zoom");
    s.place({0.0f, 0.0f}, {100, 500}, {800, 60}, {0.0f, 0.5f}); // x from 100 to 900
    s.addValueCall(*receiverObject, "Value");

    ui.pointerDown(1, {300, 500});
    EXPECT_FLOAT_EQ(s.value(), 0.25f);
    ui.pointerMove(1, {700, 560}); // off the track vertically still drags
    EXPECT_FLOAT_EQ(s.value(), 0.75f);
    ui.pointerDown(2, {100, 500}); // a second finger does not take it over
    ui.pointerMove(2, {150, 500});
    EXPECT_FLOAT_EQ(s.value(), 0.75f);
    ui.pointerMove(1, {5000, 500});
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    ui.pointerUp(1, {5000, 500});
    ui.pointerMove(1, {100, 500});
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    EXPECT_EQ(receiver->values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(s.handleRect().center().x, 900.0f);

    // Whole numbers on a vertical slider, and the scripted form.
    s.direction = eng::SliderDirection::BottomToTop;
    s.place({0.0f, 0.0f}, {100, 100}, {60, 800}, {0.0f, 0.0f}); // y from 100 to 900
    s.setRange(0.0f, 8.0f);
    s.setWholeNumbers(true);
    ui.pointerDown(3, {120, 660}); // 0.3 of the way up: 2.4
    EXPECT_FLOAT_EQ(s.value(), 2.0f);
    ui.pointerUp(3, {120, 660});
    EXPECT_TRUE(ui.setSlider("Zoom", 6.6f));
    EXPECT_FLOAT_EQ(s.value(), 7.0f);
    EXPECT_FALSE(ui.setSlider("Zoom", std::nanf("")));
    EXPECT_FLOAT_EQ(s.value(), 7.0f);
}

TEST_F(PointerTest, ControlsLetGoOfPointersWhenTheyGoAway) {
    auto& b = button("Menu", {300, 300}, 1);
    ui.pointerDown(1, {300, 300});
    b.gameObject().setActive(false);
    b.gameObject().setActive(true);
    ui.pointerUp(1, {300, 300});
    EXPECT_TRUE(receiver->codes.empty());

    ui.pointerDown(1, {300, 300});
    engine.destroy(b.gameObject());
    engine.flush();
    EXPECT_TRUE(ui.pointerUp(1, {300, 300}));
    EXPECT_EQ(ui.holder(1), nullptr);

    // A call to a target that is gone is logged, not fatal.
    auto& orphan = button("Orphan", {300, 300}, 1);
    engine.destroy(*receiverObject);
    engine.flush();
    eng::LogCapture log;
    tap({300, 300});
    EXPECT_TRUE(log.contains("target object is gone"));
    (void)orphan;
}

} // namespace
