#pragma once
// A primary-network app-open ad: handed over by its load callback for one orientation, shown
// once; presenting it also records an impression and a paid event.

#include "AdEvent.h"
#include "FullScreenAd.h"

#include <functional>

namespace eng::adsdk {

/// The revenue the simulated app-open ad reports.
inline const AdValue kSimulatedAppOpenValue{"USD", 12000};

class AppOpenAd : public FullScreenAd {
  public:
    /// Receives the loaded ad, or nullptr and the load error.
    using LoadCallback =
        std::function<void(std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>& error)>;

    /// Made by PrimarySdk::loadAppOpen.
    AppOpenAd(std::shared_ptr<SimulationCore> core, std::string unit, ScreenOrientation orientation,
              LoadCallback onLoad);

    AdEvent<> onDismissed;
    AdEvent<const AdError&> onFailedToPresent;
    AdEvent<> onPresented;
    AdEvent<> onImpressionRecorded;
    AdEvent<const AdValue&> onPaid;

    /// The orientation the ad was loaded for.
    ScreenOrientation orientation() const { return orientation_; }
    /// Shows the ad; when it cannot be shown, raises failed-to-present instead.
    void show();

  private:
    friend class PrimarySdk;
    void start(const AdRequest& request) { requestLoad(request, true); }

    void deliverLoaded() override;
    void deliverLoadFailed(const AdError& error) override;
    void deliverOpened() override;
    void deliverClosed(bool) override { onDismissed.raise(); }

    const ScreenOrientation orientation_;
    LoadCallback onLoad_;
};

} // namespace eng::adsdk
