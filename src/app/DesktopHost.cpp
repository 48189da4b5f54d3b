#include "DesktopHost.h"

#include "Bot.h"
#include "HostInput.h"
#include "ReplayPlayer.h"
#include "ReplayRecorder.h"
#include "RunSummary.h"
#include "ScriptPlayer.h"
#include "SdlAudioBackend.h"
#include "StopSignals.h"
#include "SystemOpener.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "render/GlWindow.h"
#include "render/PngWriter.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

namespace app {

namespace {

constexpr std::uint32_t kSdlSystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_TIMER;
constexpr float kStickScale = 1.0f / 32767.0f;
constexpr int kVideoTries = 5;
constexpr auto kVideoRetryDelay = std::chrono::milliseconds(200);
// Recorded frames played per drawn frame while F is held.
constexpr int kFastForwardFrames = 4;
constexpr const char* kReplayPausedBadge = "REPLAY - PAUSED";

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

double seconds(std::uint64_t counterDelta) {
    return static_cast<double>(counterDelta) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

constexpr const char* kNoDisplay =
    "Desktop host: no display to open a window on; use --headless to run without one";

// Drivers that open "windows" no one can see; they count as no display unless asked for.
bool invisibleDriver(const char* driver) {
    return driver != nullptr && !envSet("SDL_VIDEODRIVER") &&
           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

DesktopHost* displayHost = nullptr;
XErrorHandler earlierErrorHandler = nullptr;
bool windowGone = false;
int glxErrorBase = -1; // GLX's first error code on the display, once known
// GLX's errors on a drawable that is gone, after its base (its protocol header needs X's wire
// types, so they are written out here).
constexpr int kGlxBadDrawable = 2;
constexpr int kGlxBadCurrentDrawable = 11;
constexpr int kGlxBadWindow = 12;

// Xlib ends the process once this returns: the host ends the run as any other way out does.
int displayLost(Display*) {
    if (DesktopHost* host = displayHost) host->endWithoutDisplay();
    std::_Exit(1);
}

// A window destroyed from outside shows up as errors on what the host still draws into; the
// loop then ends as if the window had been closed. Other errors go where they went before.
int displayError(Display* display, XErrorEvent* error) {
    const int code = error->error_code;
    const bool glxDrawable = glxErrorBase >= 0 && (code == glxErrorBase + kGlxBadDrawable ||
                                                   code == glxErrorBase + kGlxBadWindow ||
                                                   code == glxErrorBase + kGlxBadCurrentDrawable);
    if (code == BadWindow || code == BadDrawable || glxDrawable) {
        windowGone = true;
        return 0;
    }
    return earlierErrorHandler ? earlierErrorHandler(display, error) : 0;
}

// Before SDL opens the display: SDL's own handler then passes errors on to this one, and SDL
// puts this one back, not Xlib's default, when it closes the display, where the errors of
// tearing down a window destroyed from outside arrive.
void catchDisplayErrors() {
    static const bool installed = [] {
        earlierErrorHandler = XSetErrorHandler(displayError);
        return true;
    }();
    (void)installed;
}

} // namespace

DesktopHost::DesktopHost(eng::Engine& engine, const HostOptions& options,
                         std::vector<ScriptAction> script)
    : engine_(engine), options_(options),
      script_(std::make_unique<ScriptPlayer>(engine, std::move(script))) {
    if (options.bot)
        bot_ = std::make_unique<Bot>(engine, options.botSkill, options.seed.value_or(0));
}

DesktopHost::~DesktopHost() {
    close();
}

void DesktopHost::setReplay(ReplayRecorder* recorder, ReplayPlayer* player) {
    recorder_ = player ? nullptr : recorder;
    player_ = player;
    script_->setRecorder(recorder_);
}

bool DesktopHost::open(bool hidden) {
    if (open_) return true;
    // Touches arrive as finger events only; the synthetic mouse copies would click twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Alt-tab out of fullscreen must not minimise: focus loss already pauses.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Stop signals are the host's own (StopSignals): they save on the way out.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY") && !envSet("SDL_VIDEODRIVER")) {
        eng::Log::error(kNoDisplay);
        return false;
    }
    if (SDL_InitSubSystem(kSdlSystems) != 0) {
        eng::Log::error(std::string("Desktop host: SDL does not start: ") + SDL_GetError());
        return false;
    }
    sdlSystems_ = kSdlSystems;
    catchDisplayErrors();
    window_ = std::make_unique<eng::GlWindow>();
    eng::GlWindowConfig config;
    config.width = options_.width;
    config.height = options_.height;
    config.fullscreen = options_.fullscreen;
    config.hidden = hidden;
    // An X server under load can refuse a connection for a moment, and SDL then falls back to
    // a driver no one sees; a few tries tell that from a display that is really not there.
    std::string error;
    bool invisible = false;
    for (int attempt = 0; attempt < kVideoTries; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kVideoRetryDelay);
        error.clear();
        invisible = false;
        if (window_->open(config, error)) {
            invisible = invisibleDriver(SDL_GetCurrentVideoDriver());
            if (!invisible) break;
        }
        window_->close();
    }
    if (!window_->isOpen()) {
        eng::Log::error(invisible ? std::string(kNoDisplay) : "Desktop host: " + error);
        close();
        return false;
    }
    watchDisplay();
    renderer_ = std::make_unique<eng::Renderer>();
    if (!renderer_->init()) {
        close();
        return false;
    }
    renderer_->setAdSimulation(&eng::adsdk::AdSimulation::of(engine_));
    engine_.setUrlOpener(openWithDesktop);
    eng::AudioSystem& audio =
        eng::AudioSystem::install(engine_, std::make_unique<SdlAudioBackend>());
    updateScreenSize();
    open_ = true;
    lastCounter_ = SDL_GetPerformanceCounter();
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    eng::Log::info("Desktop host: window " + std::to_string(w) + "x" + std::to_string(h) +
                   (window_->vsync() ? ", vsync" : ", no vsync") + ", audio " +
                   audio.backend().name());
    return true;
}

void DesktopHost::watchDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    displayHost = this;
    XSetIOErrorHandler(displayLost);
    windowGone = false;
    // The swap's errors on a destroyed window are GLX's, numbered from the extension's base;
    // asked here, since an error handler must not talk to the display.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    int opcode = 0, event = 0, error = 0;
    if (SDL_GetWindowWMInfo(window_->sdlWindow(), &info) && info.subsystem == SDL_SYSWM_X11 &&
        XQueryExtension(info.info.x11.display, "GLX", &opcode, &event, &error))
        glxErrorBase = error;
}

bool DesktopHost::windowDestroyed() const {
    return displayHost == this && windowGone;
}

void DesktopHost::endWithoutDisplay() {
    displayHost = nullptr;
    eng::Log::warning("Desktop host: the display connection was lost; quitting");
    if (!quitSent_) {
        quitSent_ = true;
        engine_.notifyAppQuit();
    }
    const int code = finish(endCode());
    // No teardown: every call into SDL or Xlib would only meet the lost connection again.
    std::fflush(nullptr);
    std::_Exit(code);
}

int DesktopHost::endCode() const {
    if (!screenshotMissing()) return 0;
    std::fprintf(stderr, "longshot: no screenshot written to %s\n",
                 options_.screenshotFile.c_str());
    return 1;
}

int DesktopHost::finish(int code) {
    if (recorder_ && !options_.recordFile.empty() && !recorder_->save(options_.recordFile))
        code = code ? code : 1;
    if (options_.summary)
        std::printf("%s\n", runSummaryJson(engine_, frames_, hostSeconds_).c_str());
    return code;
}

void DesktopHost::close() {
    if (open_ && !quitSent_) {
        quitSent_ = true;
        engine_.notifyAppQuit();
    }
    if (open_) {
        // The sound device goes before SDL does; the engine plays on silently if it lives on.
        if (eng::AudioSystem* audio = eng::AudioSystem::find(engine_)) audio->setBackend(nullptr);
        if (relativeMouse_) SDL_SetRelativeMouseMode(SDL_FALSE);
        relativeMouse_ = false;
    }
    if (window_ && window_->isOpen()) window_->makeCurrent(); // GL objects die in their context
    renderer_.reset();
    window_.reset();
    for (auto& [id, pad] : controllers_)
        SDL_GameControllerClose(pad);
    controllers_.clear();
    if (sdlSystems_) SDL_QuitSubSystem(sdlSystems_);
    sdlSystems_ = 0;
    open_ = false;
    // A connection lost during the teardown still ends the run as the host would.
    if (displayHost == this) displayHost = nullptr;
}

int DesktopHost::run() {
    if (!open()) return 1;
    lastCounter_ = SDL_GetPerformanceCounter();
    for (;;) {
        std::uint64_t start = SDL_GetPerformanceCounter();
        float real = static_cast<float>(seconds(start - lastCounter_));
        lastCounter_ = start;
        if (!step(real)) break;
        pace(start);
    }
    close();
    return endCode();
}

bool DesktopHost::step(float realSeconds) {
    if (!open_) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handleEvent(e);
    if (windowDestroyed()) {
        eng::Log::warning("Desktop host: the window was destroyed from outside; quitting");
        quit_ = true;
    }
    if (quit_ || engine_.quitRequested() || stopSignal() != 0) return false;

    if (player_) return playReplay();
    script_->runDue(hostSeconds_);
    if (engine_.quitRequested()) return false;
    // A stall (a dragged window, a breakpoint) must not teleport the enemies.
    float dt = std::clamp(std::isfinite(realSeconds) ? realSeconds : 0.0f, 0.0f,
                          engine_.time().maximumDeltaTime);
    updateScreenSize();
    runFrame(dt);
    updateMouseMode();
    drawAndShow();
    if (options_.frames && frames_ >= *options_.frames) return false;
    if (options_.seconds && hostSeconds_ + 1e-9 >= *options_.seconds) return false;
    return !engine_.quitRequested();
}

void DesktopHost::runFrame(float dt) {
    auto& ads = eng::adsdk::AdSimulation::of(engine_);
    ads.beginFrame(hostSeconds_);
    // While a full-screen ad covers the game its frames are suspended; host time goes on.
    const bool suspended = ads.suspendsGame();
    if (recorder_) recorder_->beginFrame(dt, suspended);
    if (!suspended) {
        if (bot_) bot_->step(dt);
        engine_.frame(dt);
    }
    ads.endFrame(hostSeconds_);
    ++frames_;
    hostSeconds_ += dt;
}

// One drawn frame of a replay: the recorded frames it covers (none while paused, several
// while fast-forwarding) at their recorded seconds, whatever the real ones are.
bool DesktopHost::playReplay() {
    auto& ads = eng::adsdk::AdSimulation::of(engine_);
    int count = playbackPaused_ ? 0 : fastForward_ ? kFastForwardFrames : 1;
    for (int i = 0; i < count && !player_->finished() && !engine_.quitRequested(); ++i) {
        const ReplayFrame& f = player_->beginFrame();
        ads.beginFrame(player_->hostTime());
        const bool suspended = ads.suspendsGame();
        if (!suspended) engine_.frame(f.dt);
        ads.endFrame(player_->hostTime());
        player_->endFrame(suspended);
        ++frames_;
        hostSeconds_ = player_->hostTime();
    }
    renderer_->setBadge(playbackPaused_ ? kReplayPausedBadge : kReplayBadge);
    drawAndShow();
    if (player_->finished()) {
        player_->finish();
        return false;
    }
    if (options_.frames && frames_ >= *options_.frames) return false;
    if (options_.seconds && hostSeconds_ + 1e-9 >= *options_.seconds) return false;
    return !engine_.quitRequested();
}

void DesktopHost::handleReplayKey(const SDL_Event& e, bool down) {
    switch (e.key.keysym.scancode) {
    case SDL_SCANCODE_SPACE:
        if (down && !e.key.repeat) playbackPaused_ = !playbackPaused_;
        return;
    case SDL_SCANCODE_F:
        fastForward_ = down;
        return;
    case SDL_SCANCODE_ESCAPE:
        if (down) quit_ = true;
        return;
    case SDL_SCANCODE_F11:
        if (down && !e.key.repeat && window_) window_->setFullscreen(!window_->fullscreen());
        return;
    default:
        return;
    }
}

void DesktopHost::drawAndShow() {
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    eng::RenderTarget::unbind();
    renderer_->drawFrame(engine_, w, h);
    if (!options_.screenshotFile.empty() && !screenshotDone_ &&
        hostSeconds_ + 1e-9 >= options_.screenshotAt) {
        // Read back before the swap: the back buffer is undefined after it.
        std::vector<std::uint8_t> rgba;
        eng::readPixelsTopDown(w, h, rgba);
        screenshotDone_ = eng::writePng(options_.screenshotFile, w, h, rgba);
        // One try: a folder that refuses the file now will refuse it next frame too.
        if (!screenshotDone_) options_.screenshotAt = std::numeric_limits<double>::infinity();
    }
    window_->swap();
}

void DesktopHost::pace(std::uint64_t frameStart) {
    int target = engine_.time().targetFrameRate;
    // Without vsync an unpaced loop would spin: hold it to the options' rate.
    if (target <= 0 && !window_->vsync()) target = options_.fps;
    if (target <= 0) return;
    double budget = 1.0 / target;
    double spent = seconds(SDL_GetPerformanceCounter() - frameStart);
    if (spent >= budget) return;
    // Sleep most of the rest, then wait out the last bit for an even rhythm.
    double rest = budget - spent;
    if (rest > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(rest - 0.001));
    while (seconds(SDL_GetPerformanceCounter() - frameStart) < budget)
        std::this_thread::yield();
}

void DesktopHost::handleEvent(const SDL_Event& e) {
    if (player_) {
        // The recording is the game's only input; the window answers its host keys alone.
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            quit_ = true;
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) handleReplayKey(e, e.type == SDL_KEYDOWN);
        return;
    }
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(e);
        break;
    case SDL_KEYDOWN:
        handleKey(e, true);
        break;
    case SDL_KEYUP:
        handleKey(e, false);
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        handleMouse(e);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(e);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        handleController(e);
        break;
    default:
        break;
    }
}

void DesktopHost::handleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimized_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        minimized_ = false;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        updateScreenSize();
        return;
    case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        return;
    default:
        return;
    }
    setAppPaused(!focused_ || minimized_);
}

void DesktopHost::setAppPaused(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    if (paused) mouseOnUi_ = false;
    sendAppPause(engine_, paused, recorder_);
    updateMouseMode();
}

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

void DesktopHost::updateScreenSize() {
    // A replay's screen is the recorded one; the window shows it scaled.
    if (!window_ || player_) return;
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    if (w > 0 && h > 0) engine_.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
}

void DesktopHost::updateMouseMode() {
    eng::Input* input = eng::Input::find(engine_);
    bool cardShown = eng::adsdk::AdSimulation::of(engine_).fullScreenAd().has_value();
    // Captured only while the game asks for it, the player has clicked into the view and is
    // here to use it; a pause, an end or a focus loss hands the cursor back until the next click.
    if (!input || !input->relativeMouseWanted() || appPaused_ || cardShown) captureClaimed_ = false;
    bool want = captureClaimed_;
    if (want == relativeMouse_) return;
    // Without capture (some virtual displays refuse it) motion still comes as relative steps.
    if (SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE) != 0 && want && !captureWarned_) {
        eng::Log::warning(std::string("Mouse capture refused: ") + SDL_GetError());
        captureWarned_ = true;
    }
    relativeMouse_ = want;
    if (want && mouseOnUi_) {
        if (eng::UiSystem* ui = eng::UiSystem::find(engine_)) ui->pointerCancel(eng::kMousePointer);
        mouseOnUi_ = false;
    }
}

int runDesktopHost(eng::Engine& engine, const HostOptions& options, ReplayRecorder* recorder,
                   ReplayPlayer* player, std::vector<ScriptAction> script) {
    DesktopHost host(engine, options, std::move(script));
    host.setReplay(recorder, player);
    return host.finish(host.run());
}

} // namespace app
