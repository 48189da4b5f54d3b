#pragma once
// A primary-network rewarded ad: create for a unit, load, show once; watched to the end it
// earns its reward just before it closes.

#include "AdEvent.h"
#include "FullScreenAd.h"

namespace eng::adsdk {

/// What the simulated rewarded formats grant.
inline const Reward kSimulatedReward{"coins", 10.0};

class RewardedAd : public FullScreenAd {
  public:
    /// Made by PrimarySdk::createRewarded.
    RewardedAd(std::shared_ptr<SimulationCore> core, std::string unit);

    AdEvent<> onLoaded;
    AdEvent<const AdError&> onFailedToLoad;
    AdEvent<> onOpening;
    AdEvent<const AdError&> onFailedToShow;
    AdEvent<> onClosed;
    AdEvent<const Reward&> onUserEarnedReward;

    /// Starts a load; a load under way is superseded.
    void load(const AdRequest& request) { requestLoad(request, false); }
    /// Shows the ad; when it cannot be shown, raises failed-to-show instead.
    void show();

  private:
    void deliverLoaded() override { onLoaded.raise(); }
    void deliverLoadFailed(const AdError& error) override { onFailedToLoad.raise(error); }
    void deliverOpened() override { onOpening.raise(); }
    void deliverClosed(bool completed) override;
};

} // namespace eng::adsdk
