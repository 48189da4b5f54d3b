#pragma once
// Runs the game in a browser page: frames on the page's animation frames (or, headless, as
// fast as posted tasks allow) paced by the GRAPHICS setting (fewer in the menus, a few a second
// on a paused level), a WebGL2 canvas that fills the page at its device pixel ratio with the 3D
// scene at a render scale that follows the frame times,
// touch first with the on-screen controls on touch devices, mouse with pointer lock, keyboard
// and gamepads on desktop browsers, Web Audio from the first gesture, app pause while the page
// is hidden, the store in IndexedDB, web addresses in a new tab, and the simulated ads with
// their primary callbacks as posted tasks. Every drawn run is kept for a replay, as in a
// window: the level's panels download it, and with record=1 so does the end of the run (the
// player leaving a level, the run's limit, a quit). A replay=URL page plays a replay instead
// of the player, one recorded frame per drawn frame (Escape ends it).

#include "FramePacer.h"
#include "HostOptions.h"
#include "InputScript.h"
#include "WebQuery.h"
#include "platform/core/MathUtil.h"
#include "render/RenderScaleController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
class Renderer;
namespace adsdk {
class AdSimulation;
}
} // namespace eng

namespace app {

class Bot;
class GameApp;
class ReplayPlayer;
class ReplayRecorder;
class ScriptPlayer;
class WebAudioBackend;

/// How a drawn page watches a replay: its speed, its pause, the frames its kills fall in (found
/// by a first pass at full speed) and where a seek is headed. It outlives the run that plays
/// the replay: a seek back plays the replay again from its start.
struct ReplayView {
    static constexpr float kMinSpeed = 0.25f;
    static constexpr float kMaxSpeed = 4.0f;
    float speed = 1.0f;
    bool paused = false;
    bool scanned = false;    // the first pass has found the kills
    std::vector<long> kills; // frames in which the kill count rose
    long frameCount = 0;
};

class WebHost {
  public:
    WebHost(GameApp& app, const WebQuery& query, std::vector<ScriptAction> script);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    /// Screen pixels per CSS pixel that the canvas is drawn at: the page's ratio, capped.
    static double pixelRatio();

    /// Hooks the page's events and starts the frames; call once the app has started. A drawn
    /// replay with a view is watched with it: speeds, pause, seeking.
    void start(ReplayView* view = nullptr);
    /// Plays the replay at full speed, undrawn, up to `frame` (never past its end), then on as
    /// the view says; only forwards: a seek back starts the replay again.
    void fastForwardTo(long frame);
    /// Frames run so far.
    long frames() const { return frames_; }
    /// The summary of the run as it stands now.
    std::string summaryNow();
    /// Runs `event` now, or right after the frame when a frame is half run (its ad callbacks
    /// in posted tasks), so that what the player did falls between frames as in a replay.
    void betweenFrames(std::function<void()> event);

    eng::Engine& engine() const { return engine_; }
    /// The canvas's size on the page, CSS pixels.
    eng::Vec2 cssSize() const { return cssSize_; }

    // Page events, from WebInput.cpp and the page's own handlers.
    void onTouch(int type, int id, eng::Vec2 cssPx);
    void onMouseButton(bool down, int button, eng::Vec2 cssPx);
    void onMouseMove(eng::Vec2 cssPx, eng::Vec2 movement);
    void onWheel(float steps);
    bool onKey(const char* code, bool down, bool repeat);
    void onPointerLockLost();
    void setPageHidden(bool hidden);
    /// Another window takes the store over: the run ends here as a quit would.
    void yieldWindow() { finish(); }

  private:
    void frameBegin(double nowMs);
    void frameRest(float dt);
    void headlessStep();
    void headlessRest(float dt);
    void frameDone();
    void settle();
    void runGameFrame(float dt, double endSeconds);
    void sceneChanged(const std::string& scene);
    void offerRecording();
    void showVerdict(const std::vector<std::string>& lines);
    // Watching a replay (WebReplayView.cpp).
    void viewTick();
    bool stepDue() const;
    void viewStep();
    void viewRest(float dt);
    void noteKills();
    void publishView();
    // The kill camera as a clip (WebKillClip.cpp): the page records the frames drawn while it
    // films.
    void filmKillCam();
    bool runOver() const;
    void finish();
    void ensureContext();
    void updateCanvasSize();
    void updateSafeArea(double pixelRatio);
    void draw(bool readBack);
    void pollGamepads();
    void updateMouseMode();
    eng::Vec2 toScreen(eng::Vec2 cssPx) const;
    static int animationFrame(double timeMs, void* self);
    static void beginDrawing(void* self);
    FramePacer::Scene paceScene() const;
    void followGraphicsSetting();
    void measureFrame(double seconds, double nowMs);
    void wake();

    GameApp& app_;
    eng::Engine& engine_;
    eng::adsdk::AdSimulation& ads_;
    HostOptions options_;
    WebQuery query_;
    std::unique_ptr<ScriptPlayer> script_;
    std::unique_ptr<Bot> bot_;
    std::unique_ptr<eng::Renderer> renderer_;
    ReplayRecorder* recorder_ = nullptr;
    ReplayPlayer* player_ = nullptr;
    bool offerAtEnd_ = false;    // record=1: the end of the run downloads its replay
    long offeredAtFrame_ = -1;   // the frame count of the last download offered
    std::string levelLabel_;     // the level last played, for the replay's name
    bool replayEnding_ = false;  // Escape ends a replay early
    ReplayView* view_ = nullptr; // a watched replay's view
    double budget_ = 0.0;        // recorded frames the speed has made due
    long target_ = -1;           // a fast-forward's frame
    bool stepping_ = false;      // a view step is under way
    int lastKills_ = 0;
    bool filming_ = false; // the page records the drawn frames as a clip
    int openFrames_ = 0;   // frames begun whose callbacks' tasks have not all run
    std::vector<std::function<void()>> deferred_;
    WebAudioBackend* audio_ = nullptr;
    int context_ = 0;
    eng::Vec2 cssSize_{0.0f, 0.0f};
    int width_ = 0, height_ = 0;
    double lastMs_ = -1.0;
    long frames_ = 0;
    double hostSeconds_ = 0.0;
    double loopStartMs_ = 0.0;
    bool finished_ = false;
    bool hidden_ = false;
    bool shotDone_ = false;
    bool mouseOnUi_ = false;
    bool pointerLocked_ = false;
    bool escapeUpPending_ = false;
    bool firstTouch_ = true;
    bool pageInsets_ = true; // the safe area follows the page's; ?safe-area= fixes it
    std::string lastScene_;
    FramePacer pacer_;
    eng::RenderScaleController sceneScale_;
    int graphics_ = -1;    // the GRAPHICS setting the pace and scale follow
    long scenePixels_ = 0; // last told to the page
};

/// The running page's host (events find it here); nullptr before start and after the end.
WebHost* currentWebHost();

} // namespace app
