#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using eng::InputAxis;
using eng::InputButton;
using eng::Key;

// One source's input and the axis value it should give in the frame after it.
struct AxisCase {
    const char* what;
    std::function<void(eng::Input&)> feed;
    InputAxis axis;
    float want;
};

class InputTest : public ::testing::Test {
  protected:
    InputTest() : input(eng::Input::install(engine)) {}
    void frame() { engine.frame(kDt); }
    /// From a clean frame, feeds the case's input and runs the frame that reads it.
    void feedAlone(const AxisCase& c) {
        input.releaseAll();
        input.script().clear();
        frame();
        c.feed(input);
        frame();
    }

    // Fixed step of a 60th of a second. The scripted hold relies on it for its frame count.
    static constexpr float kDt = 1.0f / 60.0f;
    eng::Engine engine;
    eng::Input& input;
};

// Every source holds its switch for five frames: held throughout, down once, up once.
TEST_F(InputTest, HeldForSeveralFramesGoesDownOnce) {
    // One row couples a way to press a switch with the three reads that must show it, so different
    // devices go through the same loop.
    struct Case {
        const char* source;
        std::function<void(eng::Input&, bool)> set;
        std::function<bool(const eng::Input&)> held, down, up;
    };
    // Returns the reads in the order held, down, up. The unpacking in make depends on that order.
    auto button = [](InputButton b) {
        return std::make_tuple([b](const eng::Input& i) { return i.buttonHeld(b); },
                               [b](const eng::Input& i) { return i.buttonDown(b); },
                               [b](const eng::Input& i) { return i.buttonUp(b); });
    };
    auto key = [](Key k) {
        return std::make_tuple([k](const eng::Input& i) { return i.keyHeld(k); },
                               [k](const eng::Input& i) { return i.keyDown(k); },
                               [k](const eng::Input& i) { return i.keyUp(k); });
    };
    // The reads parameter is generic because the tuples for buttons and for keys hold different
    // lambda types.
    auto make = [](const char* name, std::function<void(eng::Input&, bool)> set, auto reads) {
        auto [h, d, u] = reads;
        return Case{name, std::move(set), h, d, u};
    };
    const Case cases[] = {
        make(
            "space", [](eng::Input& i, bool on) { i.desktop().key(Key::Space, on); },
            button(InputButton::Jump)),
        make(
            "right mouse",
            [](eng::Input& i, bool on) { i.desktop().mouseButton(eng::MouseButton::Right, on); },
            button(InputButton::Fire2)),
        make(
            "key R", [](eng::Input& i, bool on) { i.desktop().key(Key::R, on); }, key(Key::R)),
        make(
            "left trigger",
            [](eng::Input& i, bool on) {
                // 0.9 must count as pressed and 0.1 as released, so the trigger does not have to
                // return to exactly zero.
                i.controller().setAxis(eng::PadAxis::LeftTrigger, on ? 0.9f : 0.1f);
            },
            button(InputButton::Fire2)),
        make(
            "pad north",
            [](eng::Input& i, bool on) { i.controller().setButton(eng::PadButton::North, on); },
            key(Key::Q)),
        make(
            "pad back",
            [](eng::Input& i, bool on) { i.controller().setButton(eng::PadButton::Back, on); },
            key(Key::Escape)),
        make(
            "touch breath", [](eng::Input& i, bool on) { i.touch().setHeld(Key::LeftShift, on); },
            key(Key::LeftShift)),
    };
    // The rows share one input object. Each ends with its switch released and the up frame over,
    // so the next row starts with nothing held.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        c.set(input, true);
        int downs = 0;
        for (int f = 0; f < 5; ++f) {
            frame();
            EXPECT_TRUE(c.held(input));
            EXPECT_FALSE(c.up(input));
            downs += c.down(input);
        }
        // Counted over the five frames, so a down that repeats while the switch is held shows up
        // as more than 1.
        EXPECT_EQ(downs, 1);
        c.set(input, false);
        frame();
        EXPECT_FALSE(c.held(input));
        EXPECT_TRUE(c.up(input));
        // The second frame after the release: up must not linger.
        frame();
        EXPECT_FALSE(c.up(input));
    }
}

TEST_F(InputTest, AClickInsideOneFrameIsStillOnePress) {
    input.desktop().mouseButton(eng::MouseButton::Left, true);
    input.desktop().mouseButton(eng::MouseButton::Left, false);
    // Press and release both arrived before this frame. Looking just at the final switch state
    // would lose the click, so it has to be remembered: down in this frame, up in the next.
    frame();
    EXPECT_TRUE(input.buttonDown(InputButton::Fire1));
    EXPECT_TRUE(input.anyKeyDown());
    frame();
    EXPECT_FALSE(input.buttonHeld(InputButton::Fire1));
    EXPECT_TRUE(input.buttonUp(InputButton::Fire1));
}

TEST_F(InputTest, SourcesMerge) {
    // One source letting go while another still holds is neither an up nor a second down.
    input.desktop().mouseButton(eng::MouseButton::Left, true);
    frame();
    input.touch().setHeld(InputButton::Fire1, true);
    frame();
    // The mouse lets go while touch still holds Fire1, so the merged state does not change.
    input.desktop().mouseButton(eng::MouseButton::Left, false);
    frame();
    EXPECT_TRUE(input.buttonHeld(InputButton::Fire1));
    EXPECT_FALSE(input.buttonDown(InputButton::Fire1));
    EXPECT_FALSE(input.buttonUp(InputButton::Fire1));
    input.touch().setHeld(InputButton::Fire1, false);
    frame();
    EXPECT_TRUE(input.buttonUp(InputButton::Fire1));

    // Look axes add up; move axes add up and are clamped.
    input.desktop().mouseMotion(30.0f, -10.0f); // right and up
    input.touch().look({20.0f, 0.0f});
    input.desktop().key(Key::W, true);
    input.controller().setAxis(eng::PadAxis::LeftY, 1.0f);
    frame();
    // 30 px of mouse and 20 of touch make 50, read as 5.0, a tenth of the movement. Ten px upwards
    // arrive as -10 and read as +1, because the vertical sign is flipped. W and the full stick
    // would add up to 2 and are clamped to 1.
    EXPECT_FLOAT_EQ(input.axis(InputAxis::MouseX), 5.0f);
    EXPECT_FLOAT_EQ(input.axis(InputAxis::MouseY), 1.0f);
    EXPECT_FLOAT_EQ(input.axis(InputAxis::Vertical), 1.0f);
    EXPECT_TRUE(input.keyHeld(Key::W));
    frame(); // motion is per frame; held keys and sticks stay
    EXPECT_FLOAT_EQ(input.axis(InputAxis::MouseX), 0.0f);
    EXPECT_FLOAT_EQ(input.axis(InputAxis::Vertical), 1.0f);

    // Focus loss lets go of everything.
    input.releaseAll();
    // The release becomes visible with the next frame, as an ordinary up.
    frame();
    EXPECT_TRUE(input.keyUp(Key::W));
    EXPECT_FLOAT_EQ(input.axis(InputAxis::Vertical), 0.0f);
}

TEST_F(InputTest, AxisValuesFromEachSource) {
    const AxisCase cases[] = {
        {"mouse right 30 px", [](eng::Input& i) { i.desktop().mouseMotion(30, 0); },
         InputAxis::MouseX, 3.0f},
        {"mouse down 10 px", [](eng::Input& i) { i.desktop().mouseMotion(0, 10); },
         InputAxis::MouseY, -1.0f},
        {"key A", [](eng::Input& i) { i.desktop().key(Key::A, true); }, InputAxis::Horizontal,
         -1.0f},
        {"right stick full right for a 60th",
         [](eng::Input& i) { i.controller().setAxis(eng::PadAxis::RightX, 1.0f); },
         InputAxis::MouseX, 2.0f},
        {"left stick inside the dead zone",
         [](eng::Input& i) { i.controller().setAxis(eng::PadAxis::LeftX, 0.15f); },
         InputAxis::Horizontal, 0.0f},
        {"left stick 0.6: past the dead zone, rescaled",
         [](eng::Input& i) { i.controller().setAxis(eng::PadAxis::LeftX, 0.6f); },
         InputAxis::Horizontal, 0.5f},
        {"script axis", [](eng::Input& i) { i.script().setAxis(InputAxis::MouseY, 0.7f, 1.0f); },
         InputAxis::MouseY, 0.7f},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.what);
        feedAlone(c);
        EXPECT_NEAR(input.axis(c.axis), c.want, 1e-5f);
        EXPECT_NEAR(input.axis(eng::axisName(c.axis)), c.want, 1e-5f);
    }
    eng::LogCapture log;
    EXPECT_FLOAT_EQ(input.axis("Mouse Z"), 0.0f);
    EXPECT_FALSE(input.buttonHeld("Fire3"));
    EXPECT_FLOAT_EQ(input.axis("Mouse Z"), 0.0f);
    EXPECT_EQ(log.count("Mouse Z"), 1);
    EXPECT_EQ(log.count("Fire3"), 1);
}

// The game's look scale (the scope's zoom) turns the player's own devices only: the bot's
// scripted axes and the move keys stay as they come.
TEST_F(InputTest, TheLookScaleTurnsThePlayersDevicesButNotTheScript) {
    const AxisCase cases[] = {
        {"mouse", [](eng::Input& i) { i.desktop().mouseMotion(30, 0); }, InputAxis::MouseX, 0.75f},
        {"stick", [](eng::Input& i) { i.controller().setAxis(eng::PadAxis::RightX, 1.0f); },
         InputAxis::MouseX, 0.5f},
        {"script", [](eng::Input& i) { i.script().setAxis(InputAxis::MouseY, 0.7f, 1.0f); },
         InputAxis::MouseY, 0.7f},
        {"move key", [](eng::Input& i) { i.desktop().key(Key::A, true); }, InputAxis::Horizontal,
         -1.0f},
    };
    input.setLookScale(0.25f);
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.what);
        feedAlone(c);
        EXPECT_NEAR(input.axis(c.axis), c.want, 1e-5f);
    }
}

TEST_F(InputTest, ScriptedTapIsDownForExactlyOneFrame) {
    input.script().tap(InputButton::Fire2);
    input.script().tap(InputButton::Fire2); // a second press of its own, not a longer one
    input.script().tap(Key::R);
    std::string fire2, reload;
    for (int f = 0; f < 5; ++f) {
        frame();
        // D marks the frame of the press, H a frame where it is merely still held, and a dot one
        // where it is not held. A tap that lasted too long would show as "DH".
        fire2 += input.buttonDown(InputButton::Fire2) ? 'D' : input.buttonHeld("Fire2") ? 'H' : '.';
        reload += input.keyDown(Key::R) ? 'D' : input.keyHeld(Key::R) ? 'H' : '.';
    }
    // The two taps of Fire2 need a released frame between them, or the second would have no down
    // of its own. R does not wait for them: its tap falls in the first frame too.
    EXPECT_EQ(fire2, "D.D..");
    EXPECT_EQ(reload, "D....");
    EXPECT_TRUE(input.script().idle());

    // A half-second hold lasts 30 frames at 60 per second.
    input.script().hold(Key::LeftShift, 0.5f);
    int held = 0;
    // Ten frames more than the 30 expected (0.5 * 60), so a hold that never ends would be noticed.
    for (int f = 0; f < 40; ++f) {
        frame();
        held += input.keyHeld(Key::LeftShift);
    }
    EXPECT_EQ(held, 30);
}

TEST(InputNamesTest, EveryGameNameResolves) {
    for (const char* name : {"Mouse X", "Mouse Y", "Horizontal", "Vertical"})
        EXPECT_TRUE(eng::axisFromName(name).has_value()) << name;
    for (const char* name : {"Jump", "Fire1", "Fire2", "LeftShift", "R", "Q", "Escape"})
        EXPECT_TRUE(eng::holdableFromName(name).has_value()) << name;
    // Name and key must convert both ways without loss.
    EXPECT_EQ(eng::keyFromName(eng::keyName(Key::Digit7)), Key::Digit7);
    EXPECT_FALSE(eng::holdableFromName("Fire9").has_value());
}

} // namespace

namespace {

// Hints and prompts follow the device the player touched last; idle sticks and scripted
// input do not count as a device.
TEST_F(InputTest, LastDeviceFollowsWhatThePlayerUsed) {
    // The value before any input has arrived.
    EXPECT_EQ(input.lastDevice(), eng::InputDevice::KeyboardMouse);
    input.controller().setAxis(eng::PadAxis::RightX, 0.1f); // inside the dead zone
    frame();
    EXPECT_EQ(input.lastDevice(), eng::InputDevice::KeyboardMouse);
    input.controller().setAxis(eng::PadAxis::RightTrigger, 0.9f);
    frame();
    EXPECT_EQ(input.lastDevice(), eng::InputDevice::Controller);
    // The scripted press does reach the game, but the controller stays the last device.
    input.script().tap(eng::InputButton::Fire1);
    frame();
    EXPECT_EQ(input.lastDevice(), eng::InputDevice::Controller);
    // A few pixels of mouse movement are enough to switch back, without a click.
    input.desktop().mouseMotion(4.0f, 0.0f);
    frame();
    EXPECT_EQ(input.lastDevice(), eng::InputDevice::KeyboardMouse);
    // Turning on the touch screen selects touch by itself, before any finger is reported. A
    // controller button then takes over again.
    input.setTouchScreen(true);
    frame();
    EXPECT_EQ(input.lastDevice(), eng::InputDevice::Touch);
    input.controller().setButton(eng::PadButton::West, true);
    frame();
    EXPECT_EQ(input.lastDevice(), eng::InputDevice::Controller);
}

} // namespace
