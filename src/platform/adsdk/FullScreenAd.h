#pragma once
// What the primary network's full-screen formats share: one load at a time, single use, and
// the full-screen card with its open and close callbacks on the worker thread.

#include "AdTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng::adsdk {

class SimulationCore;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    /// The ad unit this ad was made for.
    const std::string& unitId() const { return unit_; }
    /// True when loaded and neither shown nor destroyed.
    bool isLoaded() const;
    /// Drops a pending load and every later callback; a second call does nothing.
    void destroy();
    /// True once destroyed.
    bool isDestroyed() const;

  protected:
    FullScreenAd(std::shared_ptr<SimulationCore> core, std::string_view format, std::string unit);

    /// Starts a load; the result is raised on the worker after the network's latency. With
    /// `sdkHoldsAd` the pending load keeps the ad alive (formats handed over in a callback).
    void requestLoad(const AdRequest& request, bool sdkHoldsAd);
    /// Puts the ad on the full-screen card; the reason when it cannot be shown.
    std::optional<AdError> tryShow();
    /// Queues `raise` on the worker now, skipped if the ad is destroyed or gone by then.
    void raiseSoon(std::function<void()> raise);

    // Raised on the worker thread.
    virtual void deliverLoaded() = 0;
    virtual void deliverLoadFailed(const AdError& error) = 0;
    virtual void deliverOpened() = 0;
    virtual void deliverClosed(bool completed) = 0;

    const std::shared_ptr<SimulationCore> core_;

  private:
    enum class State { Idle, Loading, Loaded, Failed, Shown };

    const std::string format_;
    const std::string unit_;
    State state_ = State::Idle;
    bool destroyed_ = false;
    std::uint64_t generation_ = 0;
};

} // namespace eng::adsdk
