#pragma once
// Drives the second ad network: starts it, listens to it, and shows its video or rewarded-video
// placement when the facade asks and the network has that placement ready. The network loads
// and refreshes its placements by itself; this controller only shows and logs.

#include "platform/adsdk/SecondSdkListener.h"
#include "platform/core/Component.h"

#include <string>

class PalloAds : public eng::Component, public eng::adsdk::SecondSdkListener {
    ENG_COMPONENT(PalloAds, eng::Component)
  public:
    /// The registered controller; the first one created wins.
    static inline eng::Handle<PalloAds> Instance;

    /// Start the network in test mode.
    bool testMode = false;
    /// Switches the log lines on.
    bool debug = false;
    /// The game's identifier at the network.
    std::string gameId;
    /// The skippable full-screen video placement.
    std::string videoPlacement = "Interstitial_Android";
    /// The rewarded video placement.
    std::string rewardVideoPlacement = "Rewarded_Android";

    static void bindMethods(eng::MethodBinder<PalloAds>& m);

    /// Shows the video placement if the network has it ready, and marks the facade's flag.
    void ShowVideoAd();
    /// Shows the rewarded-video placement if the network has it ready, and marks the flag.
    void ShowRewardedAd();
    /// True when the network has the video placement ready.
    bool isloadedVideoAd() const;
    /// True when the network has the rewarded-video placement ready.
    bool isloadedRewardedAd() const;

    // --- The network's notifications; each logs only with `debug` on -----------------------
    /// Logs which kind of placement is ready.
    void onPlacementReady(const std::string& placementId) override;
    /// Logs the network's error message.
    void onError(const std::string& message) override;
    /// Logs that a placement went on screen.
    void onPlacementStarted(const std::string& placementId) override;
    /// Logs how a rewarded video ended; the video placement's end writes nothing.
    void onPlacementFinished(const std::string& placementId,
                             eng::adsdk::ShowResult result) override;

    /// Registers in `Instance` if that is empty.
    void onCreate() override;
    /// Listens to the network, then starts it with `gameId` and `testMode`.
    void onStart() override;
    /// Stops listening.
    void onDestroy() override;

  private:
    /// Shows `placement` and marks the facade's flag when the network has it ready.
    void showIfReady(const std::string& placement);
};
