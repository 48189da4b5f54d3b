#include "WebHost.h"

#include "Bot.h"
#include "GameApp.h"
#include "HostInput.h"
#include "ReplayPlayer.h"
#include "ReplayRecorder.h"
#include "RunSummary.h"
#include "RunVerdict.h"
#include "ScriptPlayer.h"
#include "WebAudioBackend.h"
#include "WebShare.h"
#include "WebTasks.h"
#include "content/assets/AssetWork.h"
#include "levelplay/Helper.h"
#include "menus/NoticeCard.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "render/Gl.h"
#include "render/PngWriter.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace app {
namespace {

WebHost* running = nullptr;
constexpr const char* kCanvas = "#canvas";
constexpr const char* kShotFile = "/tmp/longshot-shot.png";
// Phones report up to 3.5 device pixels per CSS pixel; text and widgets are drawn at up to 3,
// the 3D scene at its own scale of that.
constexpr double kMaxPixelRatio = 3.0;

// The GRAPHICS setting: the frame pace and the scene's share of the pixels.
struct GraphicsMode {
    double playIntervalMs; // 0: every animation frame
    float minScale, maxScale, startScale;
};
constexpr int kBalanced = 1;
constexpr GraphicsMode kGraphicsModes[] = {
    {1000.0 / 30.0, 0.5f, 0.7f, 0.6f}, // battery saver
    {0.0, 0.5f, 1.0f, 0.75f},          // balanced
    {0.0, 1.0f, 1.0f, 1.0f},           // sharp
};
constexpr float kPlayTargetSeconds = 1.0f / 60.0f;
// Wall time of one slice of making sounds and pictures between frames, ms: short enough that
// a phone at a quarter of this machine's speed still draws its splash smoothly.
constexpr double kAssetSliceMs = 8.0;

} // namespace

WebHost* currentWebHost() {
    return running;
}

double WebHost::pixelRatio() {
    return std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
}

WebHost::WebHost(GameApp& app, const WebQuery& query, std::vector<ScriptAction> script)
    : app_(app), engine_(app.engine()), ads_(app.ads()), options_(app.options()), query_(query),
      script_(std::make_unique<ScriptPlayer>(engine_, std::move(script))) {
    // Callbacks wait for the page's event loop: the browser gives the game no second thread.
    ads_.setCallbackLane(std::make_unique<PostedTaskLane>());
    pageInsets_ = options_.safeArea == eng::SafeArea{};
    if (options_.bot) bot_ = std::make_unique<Bot>(engine_);
    if (!options_.headless) {
        engine_.setUrlOpener([](const std::string& url) {
            EM_ASM({ Module.longshotHost.openUrl(UTF8ToString($0)); }, url.c_str());
            return true;
        });
        engine_.setVibrator([](int ms) { EM_ASM({ Module.longshotHost.vibrate($0); }, ms); });
        auto backend = std::make_unique<WebAudioBackend>();
        audio_ = backend.get();
        eng::AudioSystem::install(engine_, std::move(backend));
    }
}

WebHost::~WebHost() {
    if (running == this) running = nullptr;
    if (context_) emscripten_webgl_make_context_current(context_);
    renderer_.reset();
    // The canvas keeps its context for the page's life: a replay's seek back hands it to the
    // run that plays the replay again.
}

void WebHost::start(ReplayView* view) {
    running = this;
    recorder_ = app_.recorder();
    player_ = app_.replayPlayer();
    script_->setRecorder(recorder_);
    offerAtEnd_ = recorder_ && !options_.recordFile.empty();
    loopStartMs_ = emscripten_get_now();
    // Tools read the notices the player was shown, also from a page that draws nothing.
    if (auto* notice = engine_.findObjectOfType<menus::NoticeCard>())
        notice->onShow = [](const std::string& text) {
            EM_ASM({ Module.longshotHost.notice(UTF8ToString($0)); }, text.c_str());
        };
    if (options_.headless) {
        postTask([this] { headlessStep(); });
        return;
    }
    if (eng::Input* input = eng::Input::find(engine_))
        input->setTouchScreen(EM_ASM_INT({ return Module.longshotHost.touchDevice() ? 1 : 0; }));
    if (player_) view_ = view;
    // The context and its programs in a task of their own: after the first scene's build, the
    // page gets to breathe before the next long step.
    emscripten_async_call(&WebHost::beginDrawing, this, 0);
}

void WebHost::beginDrawing(void* self) {
    auto* host = static_cast<WebHost*>(self);
    if (host->finished_) return;
    host->ensureContext();
    if (host->player_ && host->renderer_) host->renderer_->setBadge(kReplayBadge);
    emscripten_request_animation_frame_loop(&WebHost::animationFrame, host);
    EM_ASM({ Module.longshotHost.postBackground(); });
}

// --- Drawn frames --------------------------------------------------------------------------

int WebHost::animationFrame(double timeMs, void* self) {
    auto* host = static_cast<WebHost*>(self);
    if (host->finished_) return EM_FALSE;
    if (host->audio_) host->audio_->feed();
    // A watched replay keeps its own pace: its speed in recorded frames per drawn frame.
    if (host->view_)
        host->viewTick();
    else if (host->pacer_.due(timeMs, host->paceScene()))
        host->frameBegin(timeMs);
    return host->finished_ ? EM_FALSE : EM_TRUE;
}

void WebHost::frameBegin(double nowMs) {
    // A stall (a hidden tab, a breakpoint) must not teleport the enemies.
    double real = lastMs_ < 0.0 ? 0.0 : (nowMs - lastMs_) / 1000.0;
    lastMs_ = nowMs;
    followGraphicsSetting();
    measureFrame(real, nowMs);
    float dt = std::clamp(std::isfinite(real) ? static_cast<float>(real) : 0.0f, 0.0f,
                          engine_.time().maximumDeltaTime);
    if (player_) {
        if (replayEnding_ || player_->finished()) {
            finish();
            return;
        }
        dt = player_->beginFrame().dt;
    } else {
        script_->runDue(hostSeconds_);
        pollGamepads();
    }
    ++openFrames_;
    // Callbacks that fall due now run as their own tasks, then the rest of the frame: the
    // same order as a worker thread's callbacks before the frame on the desktop.
    if (!ads_.deliverDue(hostSeconds_)) {
        settle();
        return;
    }
    if (pendingTasks() == 0)
        frameRest(dt);
    else
        postTask([this, dt] { frameRest(dt); });
}

void WebHost::frameRest(float dt) {
    if (finished_) return;
    const double startMs = emscripten_get_now();
    updateCanvasSize();
    ads_.runPosted();
    runGameFrame(dt, hostSeconds_);
    updateMouseMode();
    const bool shot =
        query_.screenshot && !shotDone_ && hostSeconds_ + 1e-9 >= options_.screenshotAt;
    draw(shot);
    if (shot) shotDone_ = true;
    filmKillCam();
    if (EM_ASM_INT({ return Module.longshotHost.timingFrames ? 1 : 0; })) {
        // Benchmarks: the frame through to the finished picture; reading a pixel back waits
        // for it, where the browser's glFinish need not.
        std::uint8_t pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EM_ASM({ Module.longshotHost.frameTimes.push($0); }, emscripten_get_now() - startMs);
    }
    ++frames_;
    EM_ASM({ Module.longshotHost.framesRun++; });
    hostSeconds_ = player_ ? player_->hostTime() : hostSeconds_ + dt;
    if (escapeUpPending_) {
        if (eng::Input* input = eng::Input::find(engine_))
            input->desktop().key(eng::Key::Escape, false);
        escapeUpPending_ = false;
    }
    frameDone();
    if (runOver()) finish();
}

void WebHost::runGameFrame(float dt, double endSeconds) {
    // While a full-screen ad covers the game its frames are suspended; host time goes on.
    const bool suspended = ads_.suspendsGame();
    if (recorder_) recorder_->beginFrame(dt, suspended);
    if (!suspended) {
        if (bot_) bot_->step(dt);
        engine_.frame(dt);
    }
    ads_.endFrame(endSeconds);
    if (player_) player_->endFrame(suspended);
    const std::string& scene = engine_.scenes().activeName();
    if (scene != lastScene_) sceneChanged(scene);
}

bool WebHost::runOver() const {
    if (player_ && player_->finished()) return true;
    if (options_.frames && frames_ >= *options_.frames) return true;
    if (options_.seconds && hostSeconds_ + 1e-9 >= *options_.seconds) return true;
    return engine_.quitRequested();
}

// --- Between frames ------------------------------------------------------------------------

void WebHost::betweenFrames(std::function<void()> event) {
    if (openFrames_ == 0)
        event();
    else
        deferred_.push_back(std::move(event));
}

void WebHost::frameDone() {
    // The callbacks that the frame's end raised are tasks still to come: the frame is over
    // after them, as it is on the desktop, whose callbacks run inside the frame's end.
    if (pendingTasks() == 0)
        settle();
    else
        postTask([this] { settle(); });
}

void WebHost::settle() {
    if (--openFrames_ > 0 || finished_) return;
    std::vector<std::function<void()>> events = std::move(deferred_);
    deferred_.clear();
    for (auto& event : events)
        event();
}

// --- Headless frames -----------------------------------------------------------------------

void WebHost::headlessStep() {
    if (finished_) return;
    if (runOver() || replayEnding_) {
        finish();
        return;
    }
    float dt = static_cast<float>(1.0 / options_.fps);
    if (player_)
        dt = player_->beginFrame().dt;
    else
        script_->runDue(hostSeconds_);
    if (engine_.quitRequested()) {
        finish();
        return;
    }
    ++openFrames_;
    if (!ads_.deliverDue(hostSeconds_)) {
        settle();
        return;
    }
    postTask([this, dt] { headlessRest(dt); });
}

void WebHost::headlessRest(float dt) {
    ads_.runPosted();
    // The frame's end is the next frame's time, as in the headless host; a replay's is the
    // time its host gave it.
    runGameFrame(dt, player_ ? hostSeconds_ : static_cast<double>(frames_ + 1) / options_.fps);
    ++frames_;
    if (query_.screenshot && !shotDone_ && hostSeconds_ + 1e-9 >= options_.screenshotAt) {
        shotDone_ = true;
        ensureContext();
        draw(true);
    }
    // The same host clock as the headless host: frames times the double frame length.
    hostSeconds_ =
        player_ ? player_->hostTime() : static_cast<double>(frames_) * (1.0 / options_.fps);
    frameDone();
    postTask([this] { headlessStep(); });
}

// --- The end -------------------------------------------------------------------------------

void WebHost::finish() {
    if (finished_) return;
    finished_ = true;
    const bool quit = engine_.quitRequested();
    if (player_ && player_->finished()) player_->finish();
    if (offerAtEnd_ && offeredAtFrame_ != frames_) offerRecording();
    engine_.notifyAppQuit();
    const std::string summary = runSummaryJson(engine_, frames_, hostSeconds_);
    const double loopMs = emscripten_get_now() - loopStartMs_;
    if (pointerLocked_) emscripten_exit_pointerlock();
    if (recorder_) keepRunLink(recorder_->bytes());
    if (query_.runLink) showVerdict(runVerdictLines(summary));
    EM_ASM({ Module.longshotHost.finish(UTF8ToString($0), UTF8ToString($1), $2, $3); },
           summary.c_str(), options_.logFile.c_str(), quit ? 1 : 0, loopMs);
    running = nullptr;
}

// --- Drawing -------------------------------------------------------------------------------

void WebHost::ensureContext() {
    if (context_) return;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_TRUE;
    // The scene is drawn at its own scale and stretched over the canvas, which a multisampled
    // canvas cannot take; widgets and text are smooth by their own edges.
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    static EMSCRIPTEN_WEBGL_CONTEXT_HANDLE canvasContext = 0;
    if (!canvasContext) canvasContext = emscripten_webgl_create_context(kCanvas, &attrs);
    context_ = static_cast<int>(canvasContext);
    if (context_ <= 0) {
        context_ = 0;
        eng::Log::error("Web host: this browser gives no WebGL2 context; nothing is drawn");
        return;
    }
    emscripten_webgl_make_context_current(context_);
    updateCanvasSize();
    renderer_ = std::make_unique<eng::Renderer>();
    if (!renderer_->init()) renderer_.reset();
    if (renderer_) renderer_->setAdSimulation(&ads_);
}

void WebHost::updateCanvasSize() {
    double cssW = 0.0, cssH = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    if (options_.headless || cssW < 1.0 || cssH < 1.0) {
        cssW = options_.width;
        cssH = options_.height;
    }
    const double ratio = options_.headless ? 1.0 : pixelRatio();
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    cssSize_ = {static_cast<float>(cssW), static_cast<float>(cssH)};
    if (!player_ && !options_.headless) updateSafeArea(ratio);
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    if (context_) emscripten_set_canvas_element_size(kCanvas, w, h);
    // A replay's screen is the recorded one; the canvas shows it scaled.
    if (!player_) engine_.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
}

// A notch or a home bar: the page draws under them (viewport-fit=cover), so the canvases keep
// clear of the insets the browser reports.
void WebHost::updateSafeArea(double pixelRatio) {
    if (!pageInsets_) return;
    auto inset = [pixelRatio](int side) {
        return static_cast<float>(
            EM_ASM_DOUBLE({ return Module.longshotHost.safeInset($0); }, side) * pixelRatio);
    };
    const eng::SafeArea edges{inset(0), inset(1), inset(2), inset(3)};
    eng::UiSystem* ui = eng::UiSystem::find(engine_);
    if (ui && ui->safeArea() != edges) ui->setSafeArea(edges);
}

void WebHost::draw(bool readBack) {
    if (!renderer_) return;
    eng::RenderTarget::unbind();
    renderer_->setSceneScale(sceneScale_.scale());
    renderer_->drawFrame(engine_, width_, height_);
    if (renderer_->scenePixels() != scenePixels_) {
        scenePixels_ = renderer_->scenePixels();
        EM_ASM({ window.longshot.scenePixels = $0; }, static_cast<double>(scenePixels_));
    }
    if (!readBack) return;
    // Read back before the page presents the frame: the buffer is not kept after it.
    std::vector<std::uint8_t> rgba;
    eng::readPixelsTopDown(width_, height_, rgba);
    if (eng::writePng(kShotFile, width_, height_, rgba))
        EM_ASM({ Module.longshotHost.screenshot(UTF8ToString($0)); }, kShotFile);
}

eng::Vec2 WebHost::toScreen(eng::Vec2 cssPx) const {
    eng::Vec2 screen = engine_.screenSize();
    float sx = cssSize_.x > 0.0f ? screen.x / cssSize_.x : 1.0f;
    float sy = cssSize_.y > 0.0f ? screen.y / cssSize_.y : 1.0f;
    return {cssPx.x * sx, cssPx.y * sy};
}

// --- Pace and scale ------------------------------------------------------------------------

FramePacer::Scene WebHost::paceScene() const {
    if (engine_.scenes().activeName() != Helper::Scenes::Levels) return FramePacer::Scene::Menus;
    return engine_.time().timeScale == 0.0f ? FramePacer::Scene::Paused : FramePacer::Scene::Play;
}

void WebHost::followGraphicsSetting() {
    int mode = engine_.prefs().getInt(Helper::SettingKeys::Graphics, kBalanced);
    if (mode < 0 || mode >= static_cast<int>(std::size(kGraphicsModes))) mode = kBalanced;
    if (mode == graphics_) return;
    graphics_ = mode;
    const GraphicsMode& m = kGraphicsModes[mode];
    pacer_.setPlayInterval(m.playIntervalMs);
    const float target =
        m.playIntervalMs > 0.0 ? static_cast<float>(m.playIntervalMs / 1000.0) : kPlayTargetSeconds;
    sceneScale_.configure(m.minScale, m.maxScale, target, m.startScale);
}

// The scale follows frames that aim at the play rate; slower paces count as on time when they
// keep their own interval.
void WebHost::measureFrame(double seconds, double nowMs) {
    const FramePacer::Scene scene = paceScene();
    if (seconds <= 0.0 || scene == FramePacer::Scene::Paused) return;
    const double play = kGraphicsModes[graphics_].playIntervalMs;
    const double paced = pacer_.intervalMs(nowMs, scene);
    const double share = paced > play && paced > 0.0 ? std::max(play, 1000.0 / 60.0) / paced : 1.0;
    sceneScale_.update(static_cast<float>(seconds * share));
}

void WebHost::wake() {
    pacer_.wake(emscripten_get_now());
}

// --- App pause -----------------------------------------------------------------------------

void WebHost::setPageHidden(bool hidden) {
    if (hidden == hidden_ || finished_) return;
    hidden_ = hidden;
    // The next frame's time starts again: the hidden spell is not one long frame.
    lastMs_ = -1.0;
    pacer_.reset();
    if (player_) return; // the recording holds the app pauses of its own run
    mouseOnUi_ = false;
    sendAppPause(engine_, hidden, recorder_);
    updateMouseMode();
}

} // namespace app

// A slice of the sounds and pictures between frames; the next one is posted until all are made.
extern "C" EMSCRIPTEN_KEEPALIVE void longshot_background() {
    if (content::AssetWork::makeSome(app::kAssetSliceMs)) {
        EM_ASM({ window.longshot.assetsMadeAfterFrames = Module.longshotHost.framesRun; });
        return;
    }
    EM_ASM({ Module.longshotHost.postBackground(); });
}
