#pragma once
// A primary-network interstitial: create for a unit, load, check, show once.

#include "AdEvent.h"
#include "FullScreenAd.h"

namespace eng::adsdk {

class InterstitialAd : public FullScreenAd {
  public:
    /// Made by PrimarySdk::createInterstitial.
    InterstitialAd(std::shared_ptr<SimulationCore> core, std::string unit);

    AdEvent<> onLoaded;
    AdEvent<const AdError&> onFailedToLoad;
    AdEvent<> onOpening;
    AdEvent<> onClosed;

    /// Starts a load; a load under way is superseded.
    void load(const AdRequest& request) { requestLoad(request, false); }
    /// Shows the ad if it is loaded; otherwise writes one log line and does nothing.
    void show();

  private:
    void deliverLoaded() override { onLoaded.raise(); }
    void deliverLoadFailed(const AdError& error) override { onFailedToLoad.raise(error); }
    void deliverOpened() override { onOpening.raise(); }
    void deliverClosed(bool) override { onClosed.raise(); }
};

} // namespace eng::adsdk
