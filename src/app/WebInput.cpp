// The web host's input: the page's touch, mouse, wheel, key and gamepad events fed to the
// engine's input and screen widgets as the desktop host feeds SDL's.

#include "HostInput.h"
#include "WebHost.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

#include <array>
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <optional>
#include <string_view>
#include <utility>

namespace app {
namespace {

constexpr const char* kCanvas = "#canvas";
// Touch identifiers are small numbers from 0; keep them clear of the mouse's pointer id.
constexpr eng::PointerId kTouchBase = 1000;

std::optional<eng::Key> keyOfCode(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<eng::Key>(static_cast<int>(eng::Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<eng::Key>(static_cast<int>(eng::Key::Digit0) + (code[5] - '0'));
    static constexpr std::array<std::pair<std::string_view, eng::Key>, 16> kNamed = {{
        {"Space", eng::Key::Space},
        {"Escape", eng::Key::Escape},
        {"Enter", eng::Key::Enter},
        {"NumpadEnter", eng::Key::Enter},
        {"Tab", eng::Key::Tab},
        {"Backspace", eng::Key::Backspace},
        {"ShiftLeft", eng::Key::LeftShift},
        {"ShiftRight", eng::Key::RightShift},
        {"ControlLeft", eng::Key::LeftCtrl},
        {"ControlRight", eng::Key::RightCtrl},
        {"AltLeft", eng::Key::LeftAlt},
        {"AltRight", eng::Key::RightAlt},
        {"ArrowUp", eng::Key::Up},
        {"ArrowDown", eng::Key::Down},
        {"ArrowLeft", eng::Key::Left},
        {"ArrowRight", eng::Key::Right},
    }};
    for (auto [name, key] : kNamed)
        if (name == code) return key;
    return std::nullopt;
}

// The browsers' standard gamepad layout, button by button.
constexpr std::array<std::pair<int, eng::PadButton>, 10> kPadButtons = {{
    {0, eng::PadButton::South},
    {1, eng::PadButton::East},
    {2, eng::PadButton::West},
    {3, eng::PadButton::North},
    {4, eng::PadButton::LeftShoulder},
    {5, eng::PadButton::RightShoulder},
    {8, eng::PadButton::Back},
    {9, eng::PadButton::Start},
    {10, eng::PadButton::LeftStick},
    {11, eng::PadButton::RightStick},
}};

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    WebHost* host = currentWebHost();
    if (!host) return EM_FALSE;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const int id = static_cast<int>(t.identifier);
        const eng::Vec2 at{static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
        host->betweenFrames([host, type, id, at] { host->onTouch(type, id, at); });
    }
    return EM_TRUE; // no scrolling, no zooming, no mouse copies of the touches
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    WebHost* host = currentWebHost();
    if (!host) return EM_FALSE;
    const eng::Vec2 at{static_cast<float>(e->targetX), static_cast<float>(e->targetY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        const eng::Vec2 by{static_cast<float>(e->movementX), static_cast<float>(e->movementY)};
        host->betweenFrames([host, at, by] { host->onMouseMove(at, by); });
    } else {
        const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
        const int button = e->button;
        host->betweenFrames([host, down, button, at] { host->onMouseButton(down, button, at); });
    }
    return EM_TRUE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void*) {
    WebHost* host = currentWebHost();
    if (!host) return EM_FALSE;
    // One notch: about 100 pixels or 3 lines, downwards positive; the game's steps point away.
    double notch = e->deltaMode == DOM_DELTA_LINE   ? 3.0
                   : e->deltaMode == DOM_DELTA_PAGE ? 1.0
                                                    : 100.0;
    host->onWheel(static_cast<float>(-e->deltaY / notch));
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    WebHost* host = currentWebHost();
    if (!host) return EM_FALSE;
    return host->onKey(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onPointerLock(int, const EmscriptenPointerlockChangeEvent* e, void*) {
    if (WebHost* host = currentWebHost(); host && !e->isActive) host->onPointerLockLost();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (WebHost* host = currentWebHost()) {
        const bool hidden = e->hidden;
        host->betweenFrames([host, hidden] { host->setPageHidden(hidden); });
    }
    return EM_FALSE;
}

} // namespace

void hookPageEvents() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, onMouse);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_FALSE, onWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                              onPointerLock);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
}

void WebHost::onTouch(int type, int id, eng::Vec2 cssPx) {
    wake();
    eng::UiSystem* ui = eng::UiSystem::find(engine_);
    eng::Input* input = eng::Input::find(engine_);
    if (input) input->setTouchScreen(true);
    if (type == EMSCRIPTEN_EVENT_TOUCHEND && firstTouch_) {
        // Fullscreen and the orientation lock need a finished tap; they are asked for once.
        firstTouch_ = false;
        EM_ASM({ Module.longshotHost.fullscreenLandscape(); });
    }
    if (!ui || player_) return;
    eng::Vec2 px = toScreen(cssPx);
    eng::PointerId pointer = kTouchBase + id;
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        if (!pressOnAds(engine_, px, recorder_)) ui->pointerDown(pointer, px);
        break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
        ui->pointerMove(pointer, px);
        break;
    case EMSCRIPTEN_EVENT_TOUCHEND:
        ui->pointerUp(pointer, px);
        break;
    default:
        ui->pointerCancel(pointer);
        break;
    }
}

void WebHost::onMouseButton(bool down, int button, eng::Vec2 cssPx) {
    wake();
    if (player_) return;
    eng::Input* input = eng::Input::find(engine_);
    eng::UiSystem* ui = eng::UiSystem::find(engine_);
    bool cardShown = ads_.fullScreenAd().has_value();
    eng::Vec2 px = toScreen(cssPx);
    eng::MouseButton b = button == 2   ? eng::MouseButton::Right
                         : button == 1 ? eng::MouseButton::Middle
                                       : eng::MouseButton::Left;
    if (b == eng::MouseButton::Left && !pointerLocked_) {
        // A free cursor works the widgets first; what misses them reaches the game.
        if (down) {
            if (pressOnAds(engine_, px, recorder_)) return;
            mouseOnUi_ = ui && ui->pointerDown(eng::kMousePointer, px);
            if (mouseOnUi_) return;
        } else if (mouseOnUi_) {
            mouseOnUi_ = false;
            if (ui) ui->pointerUp(eng::kMousePointer, px);
            return;
        }
    }
    if (cardShown) return;
    if (input) input->desktop().mouseButton(b, down);
}

void WebHost::onMouseMove(eng::Vec2 cssPx, eng::Vec2 movement) {
    wake();
    if (player_) return;
    eng::Input* input = eng::Input::find(engine_);
    eng::UiSystem* ui = eng::UiSystem::find(engine_);
    if (pointerLocked_) {
        if (input) input->desktop().mouseMotion(movement.x, movement.y);
    } else if (ui && !ads_.fullScreenAd()) {
        ui->pointerMove(eng::kMousePointer, toScreen(cssPx));
    }
}

void WebHost::onWheel(float steps) {
    wake();
    if (eng::Input* input = eng::Input::find(engine_); input && !player_ && !ads_.fullScreenAd())
        input->desktop().mouseWheel(steps);
}

bool WebHost::onKey(const char* code, bool down, bool repeat) {
    wake();
    eng::Input* input = eng::Input::find(engine_);
    std::string_view c = code;
    if (c == "F2") {
        if (down && !repeat && input) input->setTouchScreen(!input->touchScreen());
        return true;
    }
    if (c == "F11") {
        if (down && !repeat) EM_ASM({ Module.longshotHost.toggleFullscreen(); });
        return true;
    }
    if (player_) {
        // The recording is the game's only input; Escape ends its playing.
        if (c != "Escape") return false;
        if (down) replayEnding_ = true;
        return true;
    }
    auto key = keyOfCode(c);
    if (!key) return false; // the browser keeps its own keys
    if (!repeat && input) input->desktop().key(*key, down);
    return true;
}

void WebHost::onPointerLockLost() {
    if (!pointerLocked_) return;
    pointerLocked_ = false;
    // The browser's own Escape took the mouse back: the game hears that Escape, as on the
    // desktop, and pauses.
    eng::Input* input = eng::Input::find(engine_);
    if (input && input->relativeMouseWanted() && !hidden_) {
        input->desktop().key(eng::Key::Escape, true);
        escapeUpPending_ = true;
    }
}

void WebHost::updateMouseMode() {
    eng::Input* input = eng::Input::find(engine_);
    if (!input || input->touchScreen() || player_) return;
    bool want = input->relativeMouseWanted() && !hidden_ && !ads_.fullScreenAd();
    if (want == pointerLocked_) return;
    if (want) {
        // Granted on the player's next click at the latest: browsers want a gesture.
        EMSCRIPTEN_RESULT r = emscripten_request_pointerlock(kCanvas, EM_TRUE);
        if (r != EMSCRIPTEN_RESULT_SUCCESS && r != EMSCRIPTEN_RESULT_DEFERRED) return;
        if (mouseOnUi_) {
            if (eng::UiSystem* ui = eng::UiSystem::find(engine_))
                ui->pointerCancel(eng::kMousePointer);
            mouseOnUi_ = false;
        }
    } else {
        emscripten_exit_pointerlock();
    }
    pointerLocked_ = want;
}

void WebHost::pollGamepads() {
    eng::Input* input = eng::Input::find(engine_);
    if (!input || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected ||
            std::strcmp(pad.mapping, "standard") != 0)
            continue;
        auto& c = input->controller();
        auto axis = [&](int n) { return n < pad.numAxes ? static_cast<float>(pad.axis[n]) : 0.0f; };
        auto analog = [&](int n) {
            return n < pad.numButtons ? static_cast<float>(pad.analogButton[n]) : 0.0f;
        };
        c.setAxis(eng::PadAxis::LeftX, axis(0));
        c.setAxis(eng::PadAxis::LeftY, -axis(1)); // the page's y points down
        c.setAxis(eng::PadAxis::RightX, axis(2));
        c.setAxis(eng::PadAxis::RightY, -axis(3));
        c.setAxis(eng::PadAxis::LeftTrigger, analog(6));
        c.setAxis(eng::PadAxis::RightTrigger, analog(7));
        for (auto [index, button] : kPadButtons)
            if (index < pad.numButtons) c.setButton(button, pad.digitalButton[index] != 0);
        return; // the first standard pad plays
    }
}

} // namespace app
