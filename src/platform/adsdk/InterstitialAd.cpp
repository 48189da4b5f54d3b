#include "InterstitialAd.h"

#include "platform/core/Log.h"

namespace eng::adsdk {

InterstitialAd::InterstitialAd(std::shared_ptr<SimulationCore> core, std::string unit)
    : FullScreenAd(std::move(core), kFormatInterstitial, std::move(unit)) {}

void InterstitialAd::show() {
    // The format has no failed-to-show event, so a refused show is only logged.
    if (auto error = tryShow())
        Log::warning("adsdk: interstitial " + unitId() + " not shown: " + error->message);
}

} // namespace eng::adsdk
