/*
 * Connects the shared full-screen life cycle to one load callback and the app-open events. A
 * refused show is reported through a queued event, not by the call itself.
 */
#include "AppOpenAd.h"

#include "SimulationCore.h"

#include <utility>

namespace eng::adsdk {

AppOpenAd::AppOpenAd(std::shared_ptr<SimulationCore> core, std::string unit,
                     ScreenOrientation orientation, LoadCallback onLoad)
    : FullScreenAd(std::move(core), kFormatAppOpen, std::move(unit)), orientation_(orientation),
      onLoad_(std::move(onLoad)) {}

void AppOpenAd::show() {
    auto error = tryShow();
    if (!error) return;
    // raiseSoon schedules on the core, which is done under its mutex; tryShow has already released
    // its own lock.
    std::lock_guard lock(core_->mutex());
    raiseSoon([this, e = *error] { onFailedToPresent.raise(e); });
}

void AppOpenAd::deliverLoaded() {
    // Emptying the member first lets the callback run at most once.
    auto callback = std::exchange(onLoad_, nullptr);
    if (callback) callback(std::static_pointer_cast<AppOpenAd>(shared_from_this()), std::nullopt);
}

void AppOpenAd::deliverLoadFailed(const AdError& error) {
    auto callback = std::exchange(onLoad_, nullptr);
    if (callback) callback(nullptr, error);
}

void AppOpenAd::deliverOpened() {
    onPresented.raise();
    onImpressionRecorded.raise();
    onPaid.raise(kSimulatedAppOpenValue);
}

} // namespace eng::adsdk
