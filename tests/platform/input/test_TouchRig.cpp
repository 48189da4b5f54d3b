#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SliderWheel.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchLookPad.h"
#include "platform/input/TouchRig.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

using eng::InputButton;
using eng::Key;

class TouchRigTest : public ::testing::Test {
  protected:
    TouchRigTest() : input(eng::Input::install(engine)), ui(eng::UiSystem::install(engine)) {
        engine.setScreenSize({2400.0f, 1080.0f});
        input.setTouchScreen(true);
        rig = &eng::TouchRig::build(engine);
        frame(); // the rig shows its controls on a touch screen
    }
    void frame() { engine.frame(1.0f / 60.0f); }
    eng::Vec2 centreOf(const eng::Handle<eng::TouchButton>& b) { return b->screenRect().center(); }

    // Declared before input and ui, whose references come from installing into this engine:
    // members are initialised in declaration order.
    eng::Engine engine;
    eng::Input& input;
    eng::UiSystem& ui;
    eng::TouchRig* rig = nullptr;
};

TEST_F(TouchRigTest, FingersOnButtonsAndThePadWorkTogether) {
    ASSERT_TRUE(rig->controls->activeInHierarchy());
    // Each button stands for its name.
    struct Case {
        eng::Handle<eng::TouchButton> button;
        eng::InputHoldable name;
    };
    for (const Case& c : {Case{rig->fire, InputButton::Fire1}, Case{rig->scope, InputButton::Fire2},
                          Case{rig->reload, Key::R}, Case{rig->switchGun, Key::Q},
                          Case{rig->holdBreath, Key::LeftShift}}) {
        SCOPED_TRACE(c.button->gameObject().name());
        EXPECT_EQ(c.button->standsFor, c.name);
        EXPECT_TRUE(engine.screenSize().x >= c.button->screenRect().max().x);
        EXPECT_EQ(ui.hitTest(centreOf(c.button)), c.button.get());
    }

    // Finger 1 holds fire, finger 2 drags on the right half, finger 3 holds the breath.
    ui.pointerDown(1, centreOf(rig->fire));
    ui.pointerDown(2, {1500.0f, 300.0f});
    ui.pointerDown(3, centreOf(rig->holdBreath));
    ASSERT_EQ(ui.holder(2), rig->lookPad.get());
    ui.pointerMove(2, {1500.0f + 40.0f, 300.0f - 20.0f}); // right and up
    frame();
    EXPECT_TRUE(input.buttonDown(InputButton::Fire1));
    EXPECT_TRUE(input.keyHeld(Key::LeftShift));
    EXPECT_GT(input.axis(eng::InputAxis::MouseX), 0.0f);
    EXPECT_GT(input.axis(eng::InputAxis::MouseY), 0.0f);
    // A drag on the left half turns nothing.
    ui.pointerDown(4, {300.0f, 300.0f});
    ui.pointerMove(4, {600.0f, 300.0f});
    frame();
    EXPECT_TRUE(input.buttonHeld(InputButton::Fire1));
    EXPECT_FALSE(input.buttonDown(InputButton::Fire1));
    EXPECT_FLOAT_EQ(input.axis(eng::InputAxis::MouseX), 0.0f);

    // A held button looks held, also once its finger has slid off it.
    ui.pointerMove(3, centreOf(rig->holdBreath) + eng::Vec2(400.0f, 0.0f));
    EXPECT_EQ(rig->holdBreath->state(), eng::ButtonState::Pressed);
    EXPECT_EQ(rig->reload->state(), eng::ButtonState::Normal);

    ui.pointerUp(1, centreOf(rig->fire));
    ui.pointerCancel(3);
    EXPECT_EQ(rig->holdBreath->state(), eng::ButtonState::Normal);
    frame();
    EXPECT_TRUE(input.buttonUp(InputButton::Fire1));
    EXPECT_TRUE(input.keyUp(Key::LeftShift));
}

TEST_F(TouchRigTest, ForTheLeftHandTheRigIsMirrored) {
    const eng::Rect fire = rig->fire->screenRect(), breath = rig->holdBreath->screenRect();
    rig->setLeftHanded(true);
    const float width = engine.screenSize().x;
    EXPECT_NEAR(rig->fire->screenRect().x, width - fire.x - fire.width, 0.5f);
    EXPECT_NEAR(rig->holdBreath->screenRect().x, width - breath.x - breath.width, 0.5f);
    // The look pad takes the left half now, and the right half turns nothing.
    ui.pointerDown(1, {300.0f, 300.0f});
    ui.pointerMove(1, {340.0f, 300.0f});
    frame();
    EXPECT_GT(input.axis(eng::InputAxis::MouseX), 0.0f);
    ui.pointerUp(1, {340.0f, 300.0f});
    ui.pointerDown(2, {1500.0f, 300.0f});
    ui.pointerMove(2, {1540.0f, 300.0f});
    frame();
    EXPECT_FLOAT_EQ(input.axis(eng::InputAxis::MouseX), 0.0f);
    ui.pointerUp(2, {1540.0f, 300.0f});
    // And back: the same places as before.
    rig->setLeftHanded(false);
    EXPECT_NEAR(rig->fire->screenRect().x, fire.x, 0.5f);
}

TEST_F(TouchRigTest, RigFollowsTheScreenAndTheEventRouting) {
    // Held while the controls hide: the hold ends with them.
    ui.pointerDown(1, centreOf(rig->scope));
    frame();
    EXPECT_TRUE(input.buttonHeld(InputButton::Fire2));
    input.setTouchScreen(false);
    frame();
    frame();
    EXPECT_FALSE(rig->controls->activeSelf());
    EXPECT_FALSE(input.buttonHeld(InputButton::Fire2));
    // Ends finger 1's press, so that the same number can press again below.
    ui.pointerUp(1, {0.0f, 0.0f});

    // Shown again, but the screen's event routing is off (an intro): no fire.
    input.setTouchScreen(true);
    frame();
    eng::GameObject& routing = engine.createObject("EventSystem");
    routing.addComponent<eng::EventRouter>();
    routing.setActive(false);
    ui.pointerDown(1, centreOf(rig->fire));
    frame();
    EXPECT_FALSE(input.buttonHeld(InputButton::Fire1));
}

TEST_F(TouchRigTest, WheelStepsAShownSlider) {
    eng::GameObject& canvas = engine.createObject("Hud");
    canvas.addComponent<eng::Canvas>();
    eng::GameObject& zoom = canvas.createChild("Zoom");
    auto& slider = zoom.addComponent<eng::Slider>();
    zoom.addComponent<eng::SliderWheel>().step = 0.125f;
    // Two notches of 0.125 lift the slider from 0 to 0.25, and one back leaves 0.125. With
    // interactable off, three more notches must change nothing.
    input.desktop().mouseWheel(2.0f);
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    input.desktop().mouseWheel(-1.0f);
    frame();
    frame(); // no wheel: no change
    EXPECT_FLOAT_EQ(slider.value(), 0.125f);
    slider.interactable = false;
    input.desktop().mouseWheel(3.0f);
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.125f);
}

} // namespace
