/*
 * Front door of the primary network: keeps its settings, makes the ad objects and opens the
 * inspector. Everything it creates shares one core, whose mutex also guards the settings here.
 * Callbacks are queued on the worker lane, even when the answer is already known.
 */
#include "PrimarySdk.h"

#include "SimulationCore.h"

namespace eng::adsdk {

PrimarySdk::PrimarySdk(std::shared_ptr<SimulationCore> core, MainThreadExecutor& executor)
    : core_(std::move(core)), executor_(executor) {}

void PrimarySdk::setIosAppPauseOnBackground(bool on) {
    std::lock_guard lock(core_->mutex());
    iosPause_ = on;
}

bool PrimarySdk::iosAppPauseOnBackground() const {
    std::lock_guard lock(core_->mutex());
    return iosPause_;
}

void PrimarySdk::setRequestConfiguration(RequestConfiguration configuration) {
    std::lock_guard lock(core_->mutex());
    configuration_ = std::move(configuration);
}

RequestConfiguration PrimarySdk::requestConfiguration() const {
    std::lock_guard lock(core_->mutex());
    // Returns a copy made under the lock, so the caller can read it while another thread sets a
    // new configuration.
    return configuration_;
}

void PrimarySdk::initialize(InitCallback onComplete) {
    std::lock_guard lock(core_->mutex());
    core_->schedule(core_->latency(), Lane::Worker, [this, onComplete = std::move(onComplete)] {
        {
            std::lock_guard lock(core_->mutex());
            // Set before the callback, so isInitialized is already true inside onComplete. The
            // inner scope releases the mutex before host code runs.
            initialized_ = true;
        }
        if (onComplete) onComplete(InitializationStatus{true, "simulated network ready"});
    });
}

bool PrimarySdk::isInitialized() const {
    std::lock_guard lock(core_->mutex());
    return initialized_;
}

std::shared_ptr<BannerAd> PrimarySdk::createBanner(std::string unit, AdSize size,
                                                   AdPosition position) {
    return std::make_shared<BannerAd>(core_, std::move(unit), size, position);
}

std::shared_ptr<InterstitialAd> PrimarySdk::createInterstitial(std::string unit) {
    return std::make_shared<InterstitialAd>(core_, std::move(unit));
}

std::shared_ptr<RewardedAd> PrimarySdk::createRewarded(std::string unit) {
    return std::make_shared<RewardedAd>(core_, std::move(unit));
}

void PrimarySdk::loadRewardedInterstitial(std::string unit, const AdRequest& request,
                                          RewardedInterstitialAd::LoadCallback onLoad) {
    // This local is the only owner here. start asks for a load that holds the ad, so it survives
    // this return until onLoad receives it.
    auto ad = std::make_shared<RewardedInterstitialAd>(core_, std::move(unit), std::move(onLoad));
    ad->start(request);
}

void PrimarySdk::loadAppOpen(std::string unit, ScreenOrientation orientation,
                             const AdRequest& request, AppOpenAd::LoadCallback onLoad) {
    // Kept alive by its pending load in the same way as the rewarded interstitial.
    auto ad = std::make_shared<AppOpenAd>(core_, std::move(unit), orientation, std::move(onLoad));
    ad->start(request);
}

void PrimarySdk::openAdInspector(InspectorCallback onClosed) {
    std::lock_guard lock(core_->mutex());
    // The callback is shared so it can sit in the card and in its close callback at once.
    auto callback = std::make_shared<InspectorCallback>(std::move(onClosed));
    // Builds the job that reports one outcome: no error after a close, or the reason for a
    // refusal. An empty callback is accepted and skipped.
    auto answer = [callback](std::optional<AdError> error) {
        return [callback, error] {
            if (*callback) (*callback)(error);
        };
    };
    SimulationCore::Card card;
    card.network = AdNetwork::Primary;
    card.format = kFormatAdInspector;
    // Keeps the inspector out of the event records, since it is not an ad.
    card.recorded = false;
    SimulationCore* core = core_.get();
    // Closing only queues the answer, so the host's callback does not run inside the close itself.
    card.onClose = [core, answer](bool) {
        core->schedule(0.0, Lane::Worker, answer(std::nullopt));
    };
    // A refused card never closes, so the error has to be queued here for the host to get an
    // answer.
    if (!core_->openCard(std::move(card)))
        core_->schedule(
            0.0, Lane::Worker,
            answer(AdError{AdErrorCode::AnotherAdShowing, "Another full-screen ad is on screen."}));
}

} // namespace eng::adsdk
