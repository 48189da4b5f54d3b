// The desktop host's input: SDL's keys, mouse, fingers and game controllers fed to the engine's
// input and screen widgets, as the web host feeds the page's events.

#include "DesktopHost.h"
#include "HostInput.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "render/GlWindow.h"

#include <SDL.h>
#include <cstdint>
#include <optional>
#include <string>

namespace app {
namespace {

constexpr float kStickScale = 1.0f / 32767.0f;

std::optional<eng::Key> keyOf(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<eng::Key>(static_cast<int>(eng::Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<eng::Key>(static_cast<int>(eng::Key::Digit1) + (sc - SDL_SCANCODE_1));
    switch (sc) {
    case SDL_SCANCODE_0:
        return eng::Key::Digit0;
    case SDL_SCANCODE_SPACE:
        return eng::Key::Space;
    case SDL_SCANCODE_ESCAPE:
        return eng::Key::Escape;
    case SDL_SCANCODE_RETURN:
        return eng::Key::Enter;
    case SDL_SCANCODE_KP_ENTER:
        return eng::Key::Enter;
    case SDL_SCANCODE_TAB:
        return eng::Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return eng::Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
        return eng::Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return eng::Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return eng::Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
        return eng::Key::RightCtrl;
    case SDL_SCANCODE_LALT:
        return eng::Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return eng::Key::RightAlt;
    case SDL_SCANCODE_UP:
        return eng::Key::Up;
    case SDL_SCANCODE_DOWN:
        return eng::Key::Down;
    case SDL_SCANCODE_LEFT:
        return eng::Key::Left;
    case SDL_SCANCODE_RIGHT:
        return eng::Key::Right;
    default:
        return std::nullopt;
    }
}

std::optional<eng::PadButton> padButtonOf(std::uint8_t b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return eng::PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
        return eng::PadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
        return eng::PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
        return eng::PadButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return eng::PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return eng::PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
        return eng::PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return eng::PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return eng::PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return eng::PadButton::RightStick;
    default:
        return std::nullopt;
    }
}

// Finger ids of SDL are per device and start at 0; keep them clear of the mouse's id.
eng::PointerId fingerPointer(SDL_FingerID finger) {
    return finger == eng::kMousePointer ? static_cast<eng::PointerId>(-2)
                                        : static_cast<eng::PointerId>(finger);
}

} // namespace

void DesktopHost::handleKey(const SDL_Event& e, bool down) {
    SDL_Scancode sc = e.key.keysym.scancode;
    if (sc == SDL_SCANCODE_F11) {
        if (down && !e.key.repeat && window_) window_->setFullscreen(!window_->fullscreen());
        return;
    }
    eng::Input* input = eng::Input::find(engine_);
    if (sc == SDL_SCANCODE_F2) {
        if (down && !e.key.repeat && input) input->setTouchScreen(!input->touchScreen());
        return;
    }
    if (e.key.repeat || !input) return;
    if (auto key = keyOf(sc)) input->desktop().key(*key, down);
}

eng::Vec2 DesktopHost::toScreen(int windowX, int windowY) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &ww, &wh);
    eng::Vec2 screen = engine_.screenSize();
    float sx = ww > 0 ? screen.x / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? screen.y / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(windowX) * sx, static_cast<float>(windowY) * sy};
}

void DesktopHost::handleMouse(const SDL_Event& e) {
    eng::Input* input = eng::Input::find(engine_);
    eng::UiSystem* ui = eng::UiSystem::find(engine_);
    bool cardShown = eng::adsdk::AdSimulation::of(engine_).fullScreenAd().has_value();
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        if (relativeMouse_) {
            if (input)
                input->desktop().mouseMotion(static_cast<float>(e.motion.xrel),
                                             static_cast<float>(e.motion.yrel));
        } else if (ui && !cardShown) {
            ui->pointerMove(eng::kMousePointer, toScreen(e.motion.x, e.motion.y));
        }
        return;
    case SDL_MOUSEWHEEL:
        if (input && !cardShown) input->desktop().mouseWheel(e.wheel.preciseY);
        return;
    default:
        break;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID) return;
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    eng::Vec2 px = toScreen(e.button.x, e.button.y);
    eng::MouseButton button = e.button.button == SDL_BUTTON_RIGHT    ? eng::MouseButton::Right
                              : e.button.button == SDL_BUTTON_MIDDLE ? eng::MouseButton::Middle
                                                                     : eng::MouseButton::Left;
    if (button == eng::MouseButton::Left && !down && claimRelease_) {
        claimRelease_ = false;
        return;
    }
    if (button == eng::MouseButton::Left && !relativeMouse_) {
        // A free cursor works the widgets first; what misses them reaches the game. While the
        // game wants to look, that first press only takes the mouse: it fires nothing, so a
        // player can still reach the pause button before the cursor goes.
        if (down) {
            if (pressOnAds(engine_, px, recorder_)) return;
            mouseOnUi_ = ui && ui->pointerDown(eng::kMousePointer, px);
            if (mouseOnUi_) return;
            if (input && input->relativeMouseWanted() && !cardShown) {
                captureClaimed_ = true;
                claimRelease_ = true;
                updateMouseMode();
                return;
            }
        } else if (mouseOnUi_) {
            mouseOnUi_ = false;
            if (ui) ui->pointerUp(eng::kMousePointer, px);
            return;
        }
    }
    if (cardShown) return;
    if (input) input->desktop().mouseButton(button, down);
}

void DesktopHost::handleFinger(const SDL_Event& e) {
    eng::UiSystem* ui = eng::UiSystem::find(engine_);
    eng::Input* input = eng::Input::find(engine_);
    if (input) input->setTouchScreen(true);
    if (!ui) return;
    eng::Vec2 screen = engine_.screenSize();
    eng::Vec2 px{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
    eng::PointerId id = fingerPointer(e.tfinger.fingerId);
    switch (e.type) {
    case SDL_FINGERDOWN:
        if (!pressOnAds(engine_, px, recorder_)) ui->pointerDown(id, px);
        break;
    case SDL_FINGERMOTION:
        ui->pointerMove(id, px);
        break;
    case SDL_FINGERUP:
        ui->pointerUp(id, px);
        break;
    default:
        break;
    }
}

void DesktopHost::handleController(const SDL_Event& e) {
    eng::Input* input = eng::Input::find(engine_);
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (controllers_.count(id)) {
            SDL_GameControllerClose(pad);
            return;
        }
        controllers_[id] = pad;
        eng::Log::info(std::string("Game controller connected: ") + SDL_GameControllerName(pad));
        return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = controllers_.find(e.cdevice.which);
        if (it == controllers_.end()) return;
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        if (input) input->controller().releaseAll();
        eng::Log::info("Game controller disconnected");
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        if (!input) return;
        float v = static_cast<float>(e.caxis.value) * kStickScale;
        auto& pad = input->controller();
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            pad.setAxis(eng::PadAxis::LeftX, v);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            pad.setAxis(eng::PadAxis::LeftY, -v);
            break; // SDL: y down
        case SDL_CONTROLLER_AXIS_RIGHTX:
            pad.setAxis(eng::PadAxis::RightX, v);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            pad.setAxis(eng::PadAxis::RightY, -v);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            pad.setAxis(eng::PadAxis::LeftTrigger, v);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            pad.setAxis(eng::PadAxis::RightTrigger, v);
            break;
        default:
            break;
        }
        return;
    }
    default:
        if (!input) return;
        if (auto b = padButtonOf(e.cbutton.button))
            input->controller().setButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
        return;
    }
}

} // namespace app
