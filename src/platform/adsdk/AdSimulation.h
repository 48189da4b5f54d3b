#pragma once
// Both simulated ad networks, run on the host's clock: an engine service that the host creates
// (of()), sets fill, latency, show duration and seed on, calls beginFrame before the game's
// frame and endFrame after it, skips the game's frame while suspendsGame() is true, and draws
// the full-screen card and the banners it reports. Game code reaches the networks through
// primary() and second() of its engine's simulation.
//
// Loads finish `latency` seconds of host time after they were asked for, and every callback is
// raised within the beginFrame or endFrame call during which it falls due: primary callbacks on
// the callback lane (by default the network's worker thread, while the calling thread waits),
// second-network notifications and the app pause notices on the calling thread. A seeded run
// therefore repeats frame for frame.

#include "AdTypes.h"
#include "CallbackLane.h"
#include "MainThreadExecutor.h"
#include "PrimarySdk.h"
#include "SecondSdk.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace eng {
class Engine;
}

namespace eng::adsdk {

class SimulationCore;

class AdSimulation {
  public:
    AdSimulation();
    ~AdSimulation();
    AdSimulation(const AdSimulation&) = delete;
    AdSimulation& operator=(const AdSimulation&) = delete;

    /// The engine's simulation, registered with the defaults on first use; its app pause
    /// notices go to the engine until setPauseHandler says otherwise.
    static AdSimulation& of(Engine& engine);
    /// The engine's simulation, or nullptr when none is registered.
    static AdSimulation* find(const Engine& engine);

    PrimarySdk& primary() { return *primary_; }
    SecondSdk& second() { return *second_; }

    // --- Settings -----------------------------------------------------------------------
    /// Share of requests that fill, 0 to 1, for both networks (default 1).
    void setFillRate(double rate);
    /// Share of requests that fill for one network.
    void setFillRate(AdNetwork network, double rate);
    double fillRate(AdNetwork network) const;
    /// Seconds of host time from a request to its result (default 1).
    void setLatency(double seconds);
    double latency() const;
    /// Seconds a full-screen ad stays on screen (default 3).
    void setShowDuration(double seconds);
    double showDuration() const;
    /// Restarts the fill decisions from a seed.
    void setSeed(std::uint64_t seed);
    /// Whether a full-screen ad closes by itself once its duration is over (default on); with
    /// it off the host closes it, and a close after the duration still counts as watched.
    void setAutoClose(bool on);
    /// Receives the app pause (true) and resume (false) notices that a full-screen ad causes.
    void setPauseHandler(std::function<void(bool paused)> handler);
    /// Raises the primary network's callbacks on `lane` from now on (nullptr: the worker
    /// thread). Main thread, between frames.
    void setCallbackLane(std::unique_ptr<CallbackLane> lane);

    // --- Ticking ------------------------------------------------------------------------
    /// Start of a host frame at `hostSeconds`: raises what fell due, then, unless a full-screen
    /// ad is on screen, runs the actions posted to the main-thread executor.
    void beginFrame(double hostSeconds);
    /// The first half of beginFrame: raises what fell due; false when refused (called from
    /// a callback). A host whose lane posts tasks lets them run before the second half.
    bool deliverDue(double hostSeconds);
    /// The second half of beginFrame: the executor's actions, unless a full-screen ad is on.
    void runPosted();
    /// End of a host frame: raises what fell due during the frame.
    void endFrame(double hostSeconds);
    /// True while a full-screen ad is on screen: the host skips the game's frame.
    bool suspendsGame() const;
    /// Host time as last handed over, in seconds.
    double hostTime() const;
    /// The thread that raises the primary network's callbacks.
    std::thread::id callbackThread();

    // --- What the host draws and reports ------------------------------------------------
    /// The full-screen ad on screen, if any.
    std::optional<FullScreenCard> fullScreenAd() const;
    /// Closes the full-screen ad at the next beginFrame or endFrame (the card's close button).
    void closeFullScreenAd();
    /// Banners on screen.
    std::vector<BannerState> visibleBanners() const;
    /// Taps the oldest banner on screen; false when there is none or it cannot open.
    bool tapBanner();
    /// Every request, load result, show and close so far.
    std::vector<AdEventRecord> records() const;
    void clearRecords();

  private:
    CallbackLane& lane();

    std::shared_ptr<SimulationCore> core_;
    MainThreadExecutor executor_;
    std::unique_ptr<CallbackLane> lane_; // made when first needed: a browser has no threads
    std::unique_ptr<PrimarySdk> primary_;
    std::unique_ptr<SecondSdk> second_;
    bool delivering_ = false;
};

} // namespace eng::adsdk
