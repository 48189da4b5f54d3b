#include "PalloAds.h"

#include "AdNetworks.h"
#include "AdShared.h"

using eng::adsdk::ShowResult;

void PalloAds::bindMethods(eng::MethodBinder<PalloAds>& m) {
    m.bind("ShowVideoAd", &PalloAds::ShowVideoAd);
    m.bind("ShowRewardedAd", &PalloAds::ShowRewardedAd);
}

void PalloAds::onCreate() {
    if (!Instance) Instance = this;
}

void PalloAds::onStart() {
    secondNetwork(engine()).addListener(this);
    secondNetwork(engine()).initialize(gameId, testMode);
}

void PalloAds::onDestroy() {
    // The network must not call a listener that is gone.
    secondNetwork(engine()).removeListener(this);
}

void PalloAds::ShowVideoAd() {
    showIfReady(videoPlacement);
}

void PalloAds::ShowRewardedAd() {
    showIfReady(rewardVideoPlacement);
}

void PalloAds::showIfReady(const std::string& placement) {
    if (!secondNetwork(engine()).isReady(placement)) return;
    secondNetwork(engine()).show(placement);
    markAdShown();
}

bool PalloAds::isloadedVideoAd() const {
    return secondNetwork(engine()).isReady(videoPlacement);
}

bool PalloAds::isloadedRewardedAd() const {
    return secondNetwork(engine()).isReady(rewardVideoPlacement);
}

void PalloAds::onPlacementReady(const std::string& placementId) {
    // Every id other than the rewarded placement's is reported as the video.
    adLog(debug, placementId == rewardVideoPlacement ? "Pallo : RewardedAd Loaded."
                                                     : "Pallo : VideoAd Loaded.");
}

void PalloAds::onError(const std::string& message) {
    adLog(debug, "OnPalloDidError : " + message);
}

void PalloAds::onPlacementStarted(const std::string& /*placementId*/) {
    adLog(debug, "PalloAdDidStart ....");
}

void PalloAds::onPlacementFinished(const std::string& placementId, ShowResult result) {
    // Only the rewarded placement distinguishes between a finished and a skipped video.
    if (placementId != rewardVideoPlacement) return;
    switch (result) {
    case ShowResult::Failed:
        adLog(debug, "Pallo :  Ad did not finish due to an error.");
        break;
    case ShowResult::Skipped:
        adLog(debug, "Pallo : Player skip the ad.");
        break;
    case ShowResult::Finished:
        adLog(debug, "Pallo : player is rewarded.");
        break;
    default:
        break;
    }
}
