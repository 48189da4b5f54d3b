#pragma once
// The simulated primary ad network. Its callbacks arrive on a worker thread, as a real network's
// may; work that must run on the main thread goes through executor().

#include "AdTypes.h"
#include "AppOpenAd.h"
#include "BannerAd.h"
#include "InterstitialAd.h"
#include "MainThreadExecutor.h"
#include "RewardedAd.h"
#include "RewardedInterstitialAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng::adsdk {

class SimulationCore;

class PrimarySdk {
  public:
    using InitCallback = std::function<void(const InitializationStatus& status)>;
    using InspectorCallback = std::function<void(const std::optional<AdError>& error)>;

    /// Made by AdSimulation.
    PrimarySdk(std::shared_ptr<SimulationCore> core, MainThreadExecutor& executor);

    // --- Global settings --------------------------------------------------------------
    /// The option that pauses the app while it is in the background; it only acts on iOS,
    /// so here it is only kept.
    void setIosAppPauseOnBackground(bool on);
    bool iosAppPauseOnBackground() const;
    /// Settings for every later request (child-directed treatment, test devices).
    void setRequestConfiguration(RequestConfiguration configuration);
    RequestConfiguration requestConfiguration() const;

    /// Starts the network; `onComplete` runs on the worker after the network's latency.
    void initialize(InitCallback onComplete);
    /// True once initialization has completed.
    bool isInitialized() const;

    // --- Formats ------------------------------------------------------------------------
    /// A banner for `unit` of `size` at `position`; it shows once loaded.
    std::shared_ptr<BannerAd> createBanner(std::string unit, AdSize size, AdPosition position);
    /// An interstitial for `unit`, not loaded yet.
    std::shared_ptr<InterstitialAd> createInterstitial(std::string unit);
    /// A rewarded ad for `unit`, not loaded yet.
    std::shared_ptr<RewardedAd> createRewarded(std::string unit);
    /// Loads a rewarded interstitial; `onLoad` receives the ad or the error on the worker.
    void loadRewardedInterstitial(std::string unit, const AdRequest& request,
                                  RewardedInterstitialAd::LoadCallback onLoad);
    /// Loads an app-open ad for an orientation; `onLoad` receives the ad or the error.
    void loadAppOpen(std::string unit, ScreenOrientation orientation, const AdRequest& request,
                     AppOpenAd::LoadCallback onLoad);

    /// Opens the ad inspector full screen; `onClosed` gets no error once it closes, or the
    /// reason it could not open.
    void openAdInspector(InspectorCallback onClosed);

    /// Runs posted actions on the main thread during the next frame, in the order posted.
    MainThreadExecutor& executor() { return executor_; }

  private:
    const std::shared_ptr<SimulationCore> core_;
    MainThreadExecutor& executor_;
    bool iosPause_ = false;
    RequestConfiguration configuration_;
    bool initialized_ = false;
};

} // namespace eng::adsdk
