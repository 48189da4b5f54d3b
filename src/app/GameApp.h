#pragma once
// What both hosts set up the same way: the engine, its store, its seed, its services and the
// game's scenes, with the game's sounds and textures started on worker threads.

#include "HostOptions.h"
#include "ReplayFile.h"
#include "ReplayRecorder.h"
#include "content/assets/AssetWork.h"
#include "platform/core/Engine.h"

#include <memory>
#include <optional>

namespace eng {
namespace adsdk {
class AdSimulation;
}
} // namespace eng

namespace app {

/// What a headless run logs, followed by the address, where the game would open a web page.
inline constexpr const char* kHeadlessUrlNote = "Headless run: not opening ";

class ReplayPlayer;

class GameApp {
  public:
    /// Builds the engine for these options. With a replay, the run's seed, first scene,
    /// screen, frame rate, ads and starting store come from it, and the store stays in memory.
    /// Without one the store is the data folder's file, or what `store` keeps (a browser's).
    explicit GameApp(const HostOptions& options, std::optional<Replay> replay = std::nullopt,
                     std::unique_ptr<eng::PrefBackend> store = nullptr);
    ~GameApp();

    eng::Engine& engine() { return *engine_; }
    /// The engine's ad simulation, made with the options' settings.
    eng::adsdk::AdSimulation& ads();
    /// Loads the first scene (or the one named in the options); false if it is unknown. From
    /// here on the run is kept for a replay when `record` is set (and none is played).
    bool start(std::string& error, bool record = false);
    /// Where a window's saved replays go (set before start()); by default the data folder's
    /// "replays" folder.
    void setReplayKeeper(ReplayKeeper keep) { keeper_ = std::move(keep); }
    /// How a window's panels share the run as a link (set before start()); none by default.
    void setRunSharer(RunSharer share) { sharer_ = std::move(share); }
    const HostOptions& options() const { return options_; }
    /// The recorder of this run, or nullptr when it is not kept.
    ReplayRecorder* recorder() { return recorder_.get(); }
    /// The replay this run plays, or nullptr.
    ReplayPlayer* replayPlayer() { return player_.get(); }
    /// The data folder (replays are saved in its "replays" folder).
    const std::string& dataDir() const { return dataDir_; }

  private:
    // First in, last out: the workers start before anything else and are joined after the
    // engine has gone.
    content::AssetWork assets_;
    HostOptions options_;
    std::unique_ptr<eng::Engine> engine_;
    std::optional<Replay> replay_;
    std::unique_ptr<ReplayPlayer> player_;
    std::unique_ptr<ReplayRecorder> recorder_;
    ReplayKeeper keeper_;
    RunSharer sharer_;
    std::string dataDir_;
    int logSink_ = -1;
};

} // namespace app
