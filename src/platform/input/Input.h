#pragma once
// The engine's input service. At the start of every frame it merges its four sources —
// desktop, on-screen touch rig, game controller and script — into the frame's values: each
// named axis is read as its value this frame, each button and key as held, went down this
// frame (once per press, however long it is held) and went up this frame. Axis values of the
// sources add up (the move axes are then clamped to -1..1); a button is held while any
// source holds it.

#include "ControllerSource.h"
#include "DesktopSource.h"
#include "ScriptSource.h"
#include "TouchSource.h"
#include "platform/core/EngineSystem.h"

#include <array>
#include <set>
#include <string>
#include <string_view>

namespace eng {

/// Sees each merged frame before the game reads it: a replay recorder keeps it, a replay
/// player puts the recorded one in its place.
class InputFrameListener {
  public:
    virtual ~InputFrameListener() = default;
    /// This frame's merged values, to read or to replace.
    virtual void inputFrame(InputFrame& frame) = 0;
};

class Input : public EngineSystem {
  public:
    /// Registers the engine's input service, or returns the one registered.
    static Input& install(Engine& engine);
    /// The engine's input service, or nullptr when none is registered.
    static Input* find(const Engine& engine);

    // --- Sources the host (or a test) feeds -----------------------------------------------
    DesktopSource& desktop() { return desktop_; }
    TouchSource& touch() { return touch_; }
    ControllerSource& controller() { return controller_; }
    ScriptSource& script() { return script_; }
    /// Lets go of everything every source holds (focus loss).
    void releaseAll();

    // --- Reading this frame's values ------------------------------------------------------
    /// An axis value this frame: look axes in look units, move axes in -1..1.
    float axis(InputAxis axis) const { return axes_[static_cast<std::size_t>(axis)]; }
    /// An axis by its name ("Mouse X"); unknown names read 0 and are logged once.
    float axis(std::string_view name) const;
    bool buttonHeld(InputButton b) const { return button(b).held; }
    bool buttonDown(InputButton b) const { return button(b).down; }
    bool buttonUp(InputButton b) const { return button(b).up; }
    /// A button by its name ("Fire1"); unknown names read false and are logged once.
    bool buttonHeld(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    bool keyHeld(Key k) const { return key(k).held; }
    bool keyDown(Key k) const { return key(k).down; }
    bool keyUp(Key k) const { return key(k).up; }
    /// True when any button or key went down this frame.
    bool anyKeyDown() const { return anyDown_; }
    /// Mouse wheel steps this frame, positive away from the user.
    float wheel() const { return wheel_; }

    // --- Host flags ---------------------------------------------------------------------
    /// The game wants the mouse captured for looking (relative mouse mode) while it plays.
    bool relativeMouseWanted() const { return relativeMouse_; }
    void setRelativeMouseWanted(bool wanted) { relativeMouse_ = wanted; }
    /// The host runs on a touch screen: the on-screen touch rig shows.
    bool touchScreen() const { return touchScreen_; }
    void setTouchScreen(bool touch) {
        touchScreen_ = touch;
        if (touch) lastDevice_ = InputDevice::Touch;
    }
    /// Factor on the look axes of the player's own devices (mouse, touch pad, stick), from the
    /// next merge on; scripted look input is left as it is. 1 unless the game sets it.
    void setLookScale(float scale) { lookScale_ = scale; }
    float lookScale() const { return lookScale_; }
    /// The kind of device the player used last (hints are worded for it).
    InputDevice lastDevice() const { return lastDevice_; }

    /// Sets (or clears, with nullptr) the one listener to merged frames.
    void setFrameListener(InputFrameListener* listener) { frameListener_ = listener; }

    /// Merges the sources for a frame of `realDt` real seconds.
    void update(float realDt);
    /// The engine's frame start: merges the sources for the frame.
    void beginFrame(Engine& engine) override;

  private:
    struct State {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    const State& button(InputButton b) const { return buttons_[static_cast<std::size_t>(b)]; }
    const State& key(Key k) const { return keys_[static_cast<std::size_t>(k)]; }
    const State* buttonNamed(std::string_view name) const;
    static void advance(State& s, bool held);

    DesktopSource desktop_;
    TouchSource touch_;
    ControllerSource controller_;
    ScriptSource script_;

    std::array<float, kInputAxisCount> axes_{};
    std::array<State, kInputButtonCount> buttons_{};
    std::array<State, kKeyCount> keys_{};
    float wheel_ = 0.0f;
    bool anyDown_ = false;
    bool relativeMouse_ = false;
    bool touchScreen_ = false;
    float lookScale_ = 1.0f;
    InputDevice lastDevice_ = InputDevice::KeyboardMouse;
    InputFrameListener* frameListener_ = nullptr;
    mutable std::set<std::string, std::less<>> warned_;
};

} // namespace eng
