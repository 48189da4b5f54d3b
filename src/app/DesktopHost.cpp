#include "DesktopHost.h"

#include "Bot.h"
#include "HostInput.h"
#include "ReplayPlayer.h"
#include "ReplayRecorder.h"
#include "RunSummary.h"
#include "RunVerdict.h"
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
constexpr int kVideoTries = 5;
constexpr auto kVideoRetryDelay = std::chrono::milliseconds(200);
// Recorded frames played per drawn frame while F is held.
constexpr int kFastForwardFrames = 4;
constexpr const char* kReplayPausedBadge = "REPLAY - PAUSED";

// Takes the difference of two counter readings. The type is unsigned, so the earlier reading must
// be subtracted from the later one. With a counter of 10,000,000 ticks a second, 166,667 ticks
// give about 0.0167 s.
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

// close() may still notify the engine and detach its sound, so the engine must outlive the host.
// After run() has closed the host, this second call finds nothing left to do.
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
    if (verdictShown_) player_->finish(); // the card held back what came after the last frame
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
    // A run link's replay ends on the card of what it produced, until Escape or the window's
    // close; what came after the last frame (a quit, say) waits for that.
    if (player_->finished() && !options_.replayLink.empty() && !verdictShown_) {
        verdictShown_ = true;
        renderer_->setCard(runVerdictLines(runSummaryJson(engine_, frames_, hostSeconds_)));
    }
    drawAndShow();
    if (player_->finished() && !verdictShown_) {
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

// Waits until the frame that began at frameStart has used its share of time. A positive target
// rate from the engine applies even with vsync; with no rate set, vsync alone sets the rhythm.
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
    // Sleeping may overrun, so the last millisecond is left to the yield loop. At 60 fps the
    // budget is 16.7 ms: after 6 ms of work 10.7 ms remain, of which about 9.7 are slept. A rest
    // of 2 ms or less is not slept at all.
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

// Cases that change focus or minimising break out to the shared pause decision at the end; the
// others return, as they have no bearing on it.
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
    // Either condition alone pauses. A window that is restored but not yet focused therefore stays
    // paused until focus returns.
    setAppPaused(!focused_ || minimized_);
}

void DesktopHost::setAppPaused(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    if (paused) mouseOnUi_ = false;
    sendAppPause(engine_, paused, recorder_);
    updateMouseMode();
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
