#pragma once
// A primary-network rewarded interstitial: handed over by its load callback, shown once with a
// reward callback that fires when it was watched to the end.

#include "AdEvent.h"
#include "FullScreenAd.h"

#include <functional>

namespace eng::adsdk {

class RewardedInterstitialAd : public FullScreenAd {
  public:
    /// Receives the loaded ad, or nullptr and the load error.
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad,
                                            const std::optional<AdError>& error)>;
    using RewardCallback = std::function<void(const Reward& reward)>;

    /// Made by PrimarySdk::loadRewardedInterstitial.
    RewardedInterstitialAd(std::shared_ptr<SimulationCore> core, std::string unit,
                           LoadCallback onLoad);

    AdEvent<> onPresented;
    AdEvent<> onDismissed;
    AdEvent<const AdError&> onFailedToPresent;

    /// Shows the ad; `onReward` runs before dismissal when it was watched to the end. When it
    /// cannot be shown, raises failed-to-present instead.
    void show(RewardCallback onReward);

  private:
    friend class PrimarySdk;
    void start(const AdRequest& request) { requestLoad(request, true); }

    void deliverLoaded() override;
    void deliverLoadFailed(const AdError& error) override;
    void deliverOpened() override { onPresented.raise(); }
    void deliverClosed(bool completed) override;

    LoadCallback onLoad_;
    RewardCallback onReward_;
};

} // namespace eng::adsdk
