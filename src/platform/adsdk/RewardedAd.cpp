/*
 * Adds the reward and a failed-to-show event to the shared full-screen life cycle.
 */
#include "RewardedAd.h"

#include "SimulationCore.h"

namespace eng::adsdk {

RewardedAd::RewardedAd(std::shared_ptr<SimulationCore> core, std::string unit)
    : FullScreenAd(std::move(core), kFormatRewarded, std::move(unit)) {}

void RewardedAd::show() {
    auto error = tryShow();
    if (!error) return;
    std::lock_guard lock(core_->mutex());
    raiseSoon([this, e = *error] { onFailedToShow.raise(e); });
}

void RewardedAd::deliverClosed(bool completed) {
    // The reward comes before onClosed; an ad closed early raises onClosed alone.
    if (completed) onUserEarnedReward.raise(kSimulatedReward);
    onClosed.raise();
}

} // namespace eng::adsdk
