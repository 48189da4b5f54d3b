#pragma once
// Keeps a run as it is played, for a replay: the host reports each frame and what it does to
// the game between frames (pauses, ad taps, scripted actions, a quit); the pointer events and
// the merged input of every frame it sees for itself.

#include "ReplayFile.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
class ReplayShelf;
} // namespace eng

namespace app {

/// Keeps one saved replay: its file name and bytes in; where it went out (a path, or the name
/// a download was offered under), empty with a log line when it went nowhere.
using ReplayKeeper = std::function<std::string(const std::string& name, const std::string& bytes)>;
/// Hands a run's replay on as a link; what became of it in a few words, empty when nothing did.
using RunSharer = std::function<std::string(const std::string& bytes)>;

/// A replay's file name from `label` (a level, say) and the local date and time to the second:
/// "longshot-level3-2026-12-24-213005.replay".
std::string replayFileName(const std::string& label);

class ReplayRecorder final : public eng::InputFrameListener, public eng::PointerListener {
  public:
    /// Starts keeping the run of `engine` (input and UI installed); the header's screen size and
    /// safe area are taken from the engine.
    ReplayRecorder(eng::Engine& engine, ReplayHeader header);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// The host paused (true) or resumed the app.
    void appPause(bool paused);
    /// The player closed the full-screen ad card.
    void adClosed();
    /// The player tapped a banner.
    void bannerTapped();
    /// A scripted action that works the game directly (click, slider, call, pause, resume, quit).
    void scriptAction(const ScriptAction& action);
    /// The host is quitting.
    void quit();
    /// A host frame starts: the engine gets `dt` seconds, unless a full-screen ad `suspended` it.
    void beginFrame(float dt, bool suspended);

    /// The replay file of everything so far.
    std::string bytes() const;
    /// Writes the replay to `path`, whole or not at all; false (and a log line) on failure.
    bool save(const std::string& path) const;
    /// Frames kept so far.
    long frames() const;
    /// Offers this recorder to the game as the engine's replay shelf, saving into `folder`.
    void offerShelf(const std::string& folder);
    /// Offers this recorder to the game as the engine's replay shelf, each save kept by `keep`
    /// and, when given, each share made by `share`.
    void offerShelf(ReplayKeeper keep, RunSharer share = {});

  private:
    void inputFrame(eng::InputFrame& frame) override;
    void pointerEvent(eng::PointerPhase phase, eng::PointerId pointer, eng::Vec2 px) override;
    ReplayEvent& add(ReplayEvent::Kind kind);
    /// Keeps a change of the screen's size or safe area since the last event or frame.
    void noteScreen();

    eng::Engine& engine_;
    ReplayWriter writer_;
    std::optional<ReplayFrame> current_; // its input arrives while the engine runs it
    std::vector<ReplayEvent> pending_;   // events for the next frame
    eng::Vec2 screen_;
    eng::SafeArea safeArea_;
    eng::ReplayShelf* shelf_ = nullptr;
};

} // namespace app
