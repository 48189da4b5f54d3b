#pragma once
// The simulated second ad network: once initialized it loads every placement of the game by
// itself, reloads a placement after it was shown, and retries a failed one. Its notifications
// come on the main thread.

#include "AdTypes.h"
#include "SecondSdkListener.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::adsdk {

class SimulationCore;

class SecondSdk {
  public:
    /// A placement the game's account defines.
    struct Placement {
        std::string id;
        bool rewarded = false;
    };

    /// Seconds before a placement whose load failed is requested again.
    static constexpr double kRetrySeconds = 10.0;

    /// Made by AdSimulation.
    explicit SecondSdk(std::shared_ptr<SimulationCore> core);

    /// Registers a listener; it must be removed before it is destroyed. Duplicates are ignored.
    void addListener(SecondSdkListener* listener);
    /// Unregisters a listener; unknown ones are ignored.
    void removeListener(SecondSdkListener* listener);

    /// Starts the network for a game; loading of every placement begins. An empty game id is
    /// refused with an error notification; a second call does nothing.
    void initialize(std::string gameId, bool testMode);
    bool isInitialized() const;
    bool testMode() const;
    /// True when `placementId` has an ad ready to show.
    bool isReady(std::string_view placementId) const;
    /// Shows a ready placement. An unknown placement raises an error; a known one that cannot
    /// show raises an error and a failed finish.
    void show(std::string_view placementId);

    /// Replaces the placements of the game's account (hosts and tests); before initialize.
    void setPlacements(std::vector<Placement> placements);

  private:
    enum class State { Idle, Loading, Ready, Failed, Showing };
    struct Slot {
        Placement placement;
        State state = State::Idle;
        std::uint64_t generation = 0;
    };

    Slot* find(std::string_view placementId);
    const Slot* find(std::string_view placementId) const;
    // Called with the core lock held.
    void startLoad(Slot& slot);
    void scheduleRetry(Slot& slot);
    void notifyLater(std::function<void(SecondSdkListener&)> notify);
    // Called without the core lock, on the main thread.
    void notifyNow(const std::function<void(SecondSdkListener&)>& notify);

    const std::shared_ptr<SimulationCore> core_;
    std::vector<Slot> slots_;
    std::vector<SecondSdkListener*> listeners_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
};

} // namespace eng::adsdk
