// The primary controller's formats whose worker callbacks store and clear their handles and
// flags at once and post everything else: the rewarded interstitial, the app-open ad with the
// resume handling that shows it, and the ad inspector.

#include "AdNetworks.h"
#include "AdShared.h"
#include "GoogleAdMobController.h"

#include <sstream>

using namespace eng::adsdk;

namespace {

/// A reward amount as plain text: 10 for 10.0, 2.5 for 2.5.
std::string amountText(double amount) {
    // Default stream formatting drops trailing zeros and keeps six significant digits, where
    // std::to_string would turn 10.0 into 10.000000. A large amount such as 1234567.0 therefore
    // comes out as 1.23457e+06.
    std::ostringstream out;
    out << amount;
    return out.str();
}

} // namespace

// --- Rewarded interstitial -----------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadRewardedInterstitialAd() {
    adLog(debug, "Requesting Rewarded Interstitial Ad.");
    network().loadRewardedInterstitial(
        rewardedInterstitialId, CreateAdRequest(),
        lifeline_.guard([](GoogleAdMobController& c, std::shared_ptr<RewardedInterstitialAd> ad,
                           const std::optional<AdError>& error) {
            if (error) {
                c.postLog("RewardedInterstitialAd load failed, error: " + error->toString());
                return;
            }
            c.rewardedInterstitialAd = ad;
            c.postLog("RewardedInterstitialAd loaded");
            c.subscribeRewardedInterstitialEvents(*ad);
        }));
}

// The callbacks capture neither the ad nor its handle, so the subscriptions do not keep the ad
// alive once rewardedInterstitialAd is reset.
void GoogleAdMobController::subscribeRewardedInterstitialEvents(RewardedInterstitialAd& ad) {
    ad.onPresented.subscribe(lifeline_.guard(
        [](GoogleAdMobController& c) { c.postLog("Rewarded Interstitial presented."); }));
    ad.onDismissed.subscribe(lifeline_.guard([](GoogleAdMobController& c) {
        // The reward flag is read and cleared in a posted step because ShowRewardedInterstitialAd
        // also sets it in one, which keeps its handling here on the main thread. Clearing it after
        // the log line stops one ad's reward from counting for the next ad.
        c.post([](GoogleAdMobController& g) {
            adLog(g.debug, g.interstitialReward ? "Rewarded Interstitial : Player Rewarded."
                                                : "Rewarded Interstitial : Ad Skipped.");
            g.interstitialReward = false;
            adLog(g.debug, "Rewarded Interstitial dismissed.");
        });
        // Dropped at once rather than in the posted step, so that IsLoadedRewardInterstitial stops
        // reporting a used ad. No new load starts here; the next show call finds the handle empty
        // and requests one.
        c.rewardedInterstitialAd.reset();
    }));
    ad.onFailedToPresent.subscribe(
        lifeline_.guard([](GoogleAdMobController& c, const AdError& /*error*/) {
            c.postLog("Rewarded Interstitial failed to present.");
            c.rewardedInterstitialAd.reset();
        }));
}

void GoogleAdMobController::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) {
        // This call only starts the load and shows nothing. The ad waits in its handle until the
        // method is called again.
        RequestAndLoadRewardedInterstitialAd();
        adLog(debug, kRewardedNotReady);
        return;
    }
    rewardedInterstitialAd->show(
        lifeline_.guard([](GoogleAdMobController& c, const Reward& reward) {
            // Only the amount is copied into the step, because the step runs after this callback
            // has returned and must not hold on to the reward reference.
            c.post([amount = reward.amount](GoogleAdMobController& g) {
                g.interstitialReward = true;
                adLog(g.debug, "User Rewarded: " + amountText(amount));
            });
        }));
}

// The handle is filled by the load callback and emptied on dismissal or failure to present, so a
// set handle stands for a loaded ad. It also stays set while the ad is on screen.
bool GoogleAdMobController::IsLoadedRewardInterstitial() const {
    return rewardedInterstitialAd != nullptr;
}

// --- App-open ------------------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadAppOpenAd(ScreenOrientation screenOrientation) {
    adLog(debug, "Requesting App Open Ad.");
    loadingAppOpenAd = true;
    network().loadAppOpen(
        appOpenId, screenOrientation, CreateAdRequest(),
        lifeline_.guard([](GoogleAdMobController& c, std::shared_ptr<AppOpenAd> ad,
                           const std::optional<AdError>& error) {
            if (error) {
                c.postLog("AppOpenAd load failed, error: " + error->toString());
                c.loadingAppOpenAd = false;
                return;
            }
            c.postLog("AppOpenAd loaded. Please background the app and return.");
            c.appOpenAd = std::move(ad);
            c.loadingAppOpenAd = false;
        }));
}

void GoogleAdMobController::ShowAppOpenAd() {
    if (isShowingAppOpenAd || !appOpenAd) return;
    // Unlike the rewarded interstitial, this ad gets its events just before it is shown. They must
    // be attached before show(), since isShowingAppOpenAd depends on the presented event.
    subscribeAppOpenEvents(appOpenAd);
    appOpenAd->show();
}

bool GoogleAdMobController::IsLoadedAppOpenAd() const {
    return appOpenAd != nullptr;
}

void GoogleAdMobController::subscribeAppOpenEvents(const std::shared_ptr<AppOpenAd>& ad) {
    // The ad's own events must not keep it alive.
    std::weak_ptr<AppOpenAd> shown = ad;
    ad->onDismissed.subscribe(lifeline_.guard([shown](GoogleAdMobController& c) {
        c.isShowingAppOpenAd = false;
        // The replacement is requested at once, before the old ad is destroyed in the posted step,
        // so a new ad may already be stored when that step runs.
        c.RequestAndLoadAppOpenAd(ScreenOrientation::LandscapeLeft);
        c.post([shown](GoogleAdMobController& g) {
            eng::Log::info("AppOpenAd dismissed.");
            std::shared_ptr<AppOpenAd> dismissed = shown.lock();
            if (dismissed) dismissed->destroy();
            // Reset only if the handle still refers to the dismissed ad. If the replacement
            // arrived first, appOpenAd already holds it and must survive this cleanup.
            if (dismissed && g.appOpenAd == dismissed) g.appOpenAd.reset();
        });
    }));
    ad->onFailedToPresent.subscribe(
        lifeline_.guard([](GoogleAdMobController& c, const AdError& error) {
            c.isShowingAppOpenAd = false;
            // The message is copied because the error reference may not outlive the callback. No
            // new load is requested here; with the handle emptied, the next resume that gets as
            // far as the load check in onAppPause asks for one.
            c.post([message = error.message](GoogleAdMobController& g) {
                adLog(g.debug, "AppOpenAd present failed, error: " + message);
                if (g.appOpenAd) g.appOpenAd->destroy();
                g.appOpenAd.reset();
            });
        }));
    ad->onPresented.subscribe(lifeline_.guard([](GoogleAdMobController& c) {
        c.isShowingAppOpenAd = true;
        c.postAlwaysLog("AppOpenAd presented.");
    }));
    ad->onImpressionRecorded.subscribe(lifeline_.guard(
        [](GoogleAdMobController& c) { c.postAlwaysLog("AppOpenAd recorded an impression."); }));
    ad->onPaid.subscribe(lifeline_.guard([](GoogleAdMobController& c, const AdValue& value) {
        // The line has never had its closing parenthesis; whoever reads the log matches it so.
        c.postLog(std::string("AppOpenAd received a paid event.") + " (currency: " +
                  value.currencyCode + ", value: " + std::to_string(value.valueMicros));
    }));
}

// Takes both directions: paused is true on the way out and false on the way back. Once the first
// notification has been used up, a pause at most writes a log line, while a resume shows the
// stored ad, starts a load or waits for the one under way.
void GoogleAdMobController::onAppPause(bool paused) {
    if (!useAppOpenAd) return;
    if (!firstTime) {
        firstTime = true;
        return;
    }
    AdFacade* facade = AdFacade::instance.get();
    // A resume that finds the facade's flag set uses it up and stops, so returning from another ad
    // does not bring up an app-open ad on top. A pause leaves the flag alone, so it is still there
    // for the resume that follows.
    if (facade && facade->isAdShow && !paused) {
        facade->isAdShow = false;
        return;
    }
    eng::Log::info("App Paused ...");
    if (paused) return;
    if (appOpenAd) {
        ShowAppOpenAd();
        return;
    }
    // An ad requested here is not shown on this resume; it is stored for a later one. The flag
    // check prevents a second load from starting beside one that is still running.
    if (!loadingAppOpenAd) {
        RequestAndLoadAppOpenAd(ScreenOrientation::LandscapeLeft);
        return;
    }
    adLog(debug, "AppOpenAd : Wait Loading ....");
}

// --- Ad inspector --------------------------------------------------------------------------

void GoogleAdMobController::OpenAdInspector() {
    adLog(debug, "Open Ad Inspector.");
    network().openAdInspector(
        lifeline_.guard([](GoogleAdMobController& c, const std::optional<AdError>& error) {
            if (error)
                c.postLog("Ad Inspector failed to open, error: " + error->message);
            else
                c.postLog("Ad Inspector closed.");
        }));
}
