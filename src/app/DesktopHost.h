#pragma once
// Runs the game in a window: SDL2 with an OpenGL 3.3 core context, sound on the SDL audio
// device, mouse, keyboard, touch and game controllers fed to the engine's input and UI, the
// simulated ads on screen, app pause on focus loss and minimising, screenshots.
//
// Host keys (never seen by the game): F11 toggles fullscreen, F2 shows the on-screen touch
// controls as on a touch screen. While a replay plays, the player's input does not reach the
// game: Space pauses and resumes the playback, F held fast-forwards it, Escape ends it.

#include "HostOptions.h"
#include "InputScript.h"
#include "platform/core/MathUtil.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace eng {
class Engine;
class GlWindow;
class Renderer;
} // namespace eng

namespace app {

class Bot;
class ScriptPlayer;
class ReplayPlayer;
class ReplayRecorder;

class DesktopHost {
  public:
    /// A host that plays `script` into the input (as the headless host does) and lets the bot
    /// play when the options ask for it.
    DesktopHost(eng::Engine& engine, const HostOptions& options,
                std::vector<ScriptAction> script = {});
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// Keeps the run for a replay in `recorder`, or plays `player`'s replay instead of the
    /// player (either may be nullptr); set before open().
    void setReplay(ReplayRecorder* recorder, ReplayPlayer* player);
    /// Opens the window (hidden for tests), the renderer and the sound device; false with a
    /// log line when there is no display (one that shows nothing counts as none) or no
    /// OpenGL 3.3.
    bool open(bool hidden = false);
    /// Runs frames until the window closes, the game, a stop signal or the system asks to quit,
    /// or the options' frame or time limit; then sends app quit. Returns the exit code: 1 when
    /// the window did not open or the asked-for screenshot was not written.
    int run();
    /// One host frame: events, the engine's frame of `realSeconds` (clamped to the engine's
    /// longest frame), the drawing and its screenshot. False once the host should stop.
    bool step(float realSeconds);
    /// Handles one SDL event as the loop would.
    void handleEvent(const SDL_Event& event);
    /// Sends app quit once and closes everything the host opened (also done on destruction).
    void close();
    /// Saves the replay and prints the run summary when the options ask for them; returns
    /// `code`, or 1 for a replay not saved.
    int finish(int code);
    /// Ends the process once the display connection is gone, as a stop signal ends a run: one
    /// log line, app quit (the store saved), finish, exit code 0 or finish's.
    [[noreturn]] void endWithoutDisplay();

    /// True while the app is paused by focus loss or minimising.
    bool appPaused() const { return appPaused_; }
    /// True once a quit came from the window or the system.
    bool quitRequested() const { return quit_; }
    /// Frames run so far.
    long frames() const { return frames_; }
    /// Seconds of host time handed to frames so far.
    double hostSeconds() const { return hostSeconds_; }
    /// True when a screenshot was asked for and is not (yet) written.
    bool screenshotMissing() const { return !options_.screenshotFile.empty() && !screenshotDone_; }

  private:
    void handleWindowEvent(const SDL_Event& e);
    void handleKey(const SDL_Event& e, bool down);
    void handleMouse(const SDL_Event& e);
    void handleFinger(const SDL_Event& e);
    void handleController(const SDL_Event& e);
    void setAppPaused(bool paused);
    void updateScreenSize();
    void updateMouseMode();
    eng::Vec2 toScreen(int windowX, int windowY) const;
    void drawAndShow();
    void runFrame(float dt);
    bool playReplay();
    void handleReplayKey(const SDL_Event& e, bool down);
    void pace(std::uint64_t frameStart);
    void watchDisplay();
    bool windowDestroyed() const;
    /// The exit code of a run that ended: 1 (with a line) for a screenshot not written, else 0.
    int endCode() const;

    eng::Engine& engine_;
    HostOptions options_;
    std::unique_ptr<ScriptPlayer> script_;
    std::unique_ptr<Bot> bot_;
    std::unique_ptr<eng::GlWindow> window_;
    std::unique_ptr<eng::Renderer> renderer_;
    std::unordered_map<std::int32_t, _SDL_GameController*> controllers_;
    std::uint32_t sdlSystems_ = 0;
    bool open_ = false;
    bool quit_ = false;
    bool quitSent_ = false;
    bool appPaused_ = false;
    bool minimized_ = false;
    bool focused_ = true;
    bool relativeMouse_ = false; // the game has the mouse for looking
    bool captureWarned_ = false;
    bool mouseOnUi_ = false;
    // A press in the view claimed the mouse for looking; its release is the claim's too.
    bool captureClaimed_ = false;
    bool claimRelease_ = false;
    bool screenshotDone_ = false;
    long frames_ = 0;
    double hostSeconds_ = 0.0;
    std::uint64_t lastCounter_ = 0;
    ReplayRecorder* recorder_ = nullptr;
    ReplayPlayer* player_ = nullptr;
    bool playbackPaused_ = false;
    bool fastForward_ = false;
    bool verdictShown_ = false; // a run link's replay has ended on its card
};

/// Runs the game in a desktop window until it ends, kept in `recorder` or played from
/// `player` when given, with `script` played into the input; returns the process exit code.
int runDesktopHost(eng::Engine& engine, const HostOptions& options,
                   ReplayRecorder* recorder = nullptr, ReplayPlayer* player = nullptr,
                   std::vector<ScriptAction> script = {});

} // namespace app
