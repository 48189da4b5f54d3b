/*
 * Hands a loaded ad to the callback given at construction, then pays the reward and reports
 * dismissal when its card closes. Both callbacks are emptied as they are taken, so neither can
 * fire twice.
 */
#include "RewardedInterstitialAd.h"

#include "RewardedAd.h"
#include "SimulationCore.h"

#include <utility>

namespace eng::adsdk {

RewardedInterstitialAd::RewardedInterstitialAd(std::shared_ptr<SimulationCore> core,
                                               std::string unit, LoadCallback onLoad)
    : FullScreenAd(std::move(core), kFormatRewardedInterstitial, std::move(unit)),
      onLoad_(std::move(onLoad)) {}

void RewardedInterstitialAd::show(RewardCallback onReward) {
    {
        std::lock_guard lock(core_->mutex());
        onReward_ = std::move(onReward);
    }
    auto error = tryShow();
    if (!error) return;
    std::lock_guard lock(core_->mutex());
    // The failure is raised later, not from inside show, and the error is copied because the local
    // is gone by then.
    raiseSoon([this, e = *error] { onFailedToPresent.raise(e); });
}

void RewardedInterstitialAd::deliverLoaded() {
    // The load callback is used once; the ad is handed over and the SDK lets go of it.
    auto callback = std::exchange(onLoad_, nullptr);
    if (callback)
        callback(std::static_pointer_cast<RewardedInterstitialAd>(shared_from_this()),
                 std::nullopt);
}

void RewardedInterstitialAd::deliverLoadFailed(const AdError& error) {
    auto callback = std::exchange(onLoad_, nullptr);
    if (callback) callback(nullptr, error);
}

void RewardedInterstitialAd::deliverClosed(bool completed) {
    // Taken under the lock but run after it is released, since the callback may call back into
    // code that locks the same mutex. An early close drops it uncalled.
    RewardCallback onReward;
    {
        std::lock_guard lock(core_->mutex());
        onReward = std::exchange(onReward_, nullptr);
    }
    if (completed && onReward) onReward(kSimulatedReward);
    onDismissed.raise();
}

} // namespace eng::adsdk
