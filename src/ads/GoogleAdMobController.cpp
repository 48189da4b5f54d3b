#include "GoogleAdMobController.h"

#include "AdNetworks.h"
#include "AdShared.h"

using namespace eng::adsdk;

GoogleAdMobController::GoogleAdMobController() = default;

GoogleAdMobController::~GoogleAdMobController() {
    // Before any field goes: a worker callback must not find a half-destroyed controller.
    lifeline_.cut();
}

// RequestBannerAd and RequestAndLoadAppOpenAd are not bound here; both take arguments, unlike the
// handlers and operations defined below that are.
void GoogleAdMobController::bindMethods(eng::MethodBinder<GoogleAdMobController>& m) {
    m.bind("DestroyBannerAd", &GoogleAdMobController::DestroyBannerAd);
    m.bind("RequestAndLoadInterstitialAd", &GoogleAdMobController::RequestAndLoadInterstitialAd);
    m.bind("ShowInterstitialAd", &GoogleAdMobController::ShowInterstitialAd);
    m.bind("DestroyInterstitialAd", &GoogleAdMobController::DestroyInterstitialAd);
    m.bind("RequestAndLoadRewardedAd", &GoogleAdMobController::RequestAndLoadRewardedAd);
    m.bind("ShowRewardedAd", &GoogleAdMobController::ShowRewardedAd);
    m.bind("RequestAndLoadRewardedInterstitialAd",
           &GoogleAdMobController::RequestAndLoadRewardedInterstitialAd);
    m.bind("ShowRewardedInterstitialAd", &GoogleAdMobController::ShowRewardedInterstitialAd);
    m.bind("ShowAppOpenAd", &GoogleAdMobController::ShowAppOpenAd);
    m.bind("OpenAdInspector", &GoogleAdMobController::OpenAdInspector);
    m.bind("OnBannerLoaded", &GoogleAdMobController::OnBannerLoaded);
    m.bind("OnBannerFailedToLoad", &GoogleAdMobController::OnBannerFailedToLoad);
    m.bind("OnBannerOpening", &GoogleAdMobController::OnBannerOpening);
    m.bind("OnBannerClose", &GoogleAdMobController::OnBannerClose);
    m.bind("OnInterstitialsLoaded", &GoogleAdMobController::OnInterstitialsLoaded);
    m.bind("OnInterstitialFailedToLoad", &GoogleAdMobController::OnInterstitialFailedToLoad);
    m.bind("OnInterstitialOpening", &GoogleAdMobController::OnInterstitialOpening);
    m.bind("OnInterstitialClose", &GoogleAdMobController::OnInterstitialClose);
    m.bind("OnRewardedAdLoaded", &GoogleAdMobController::OnRewardedAdLoaded);
    m.bind("OnRewardedAdFailedToLoad", &GoogleAdMobController::OnRewardedAdFailedToLoad);
    m.bind("OnRewardedAdOpening", &GoogleAdMobController::OnRewardedAdOpening);
    m.bind("OnRewardedAdFailedToShow", &GoogleAdMobController::OnRewardedAdFailedToShow);
    m.bind("OnRewardedAdClose", &GoogleAdMobController::OnRewardedAdClose);
    m.bind("OnRewardedAdEarnedReward", &GoogleAdMobController::OnRewardedAdEarnedReward);
}

// --- Life cycle ----------------------------------------------------------------------------

void GoogleAdMobController::onCreate() {
    if (!Instance) Instance = this;
    network_ = &primaryNetwork(engine());
}

PrimarySdk& GoogleAdMobController::network() {
    // Set on the main thread at creation, before any request can raise a callback.
    if (!network_) network_ = &primaryNetwork(engine());
    return *network_;
}

void GoogleAdMobController::onStart() {
    PrimarySdk& sdk = network();
    sdk.setIosAppPauseOnBackground(true);
    if (test) {
        bannerId = kTestBannerId;
        interstitialId = kTestInterstitialId;
        rewardedId = kTestRewardedId;
        rewardedInterstitialId = kTestRewardedInterstitialId;
        appOpenId = kTestAppOpenId;
    }
    RequestConfiguration configuration;
    configuration.childDirectedTreatment = ChildDirectedTreatment::Unspecified;
    configuration.testDeviceIds = {kSimulatorDevice, kTestDeviceId};
    sdk.setRequestConfiguration(std::move(configuration));
    sdk.initialize(lifeline_.guard([](GoogleAdMobController& c, const InitializationStatus& s) {
        c.HandleInitCompleteAction(s);
    }));
}

void GoogleAdMobController::onDestroy() {
    // Cut here as well as in the destructor, so that the callback is already stopped when the
    // component is destroyed, even if its memory is released later.
    lifeline_.cut();
}

// Does no work on the calling thread beyond posting a step. The status is not examined, so the
// first requests go out whatever it reports.
void GoogleAdMobController::HandleInitCompleteAction(const InitializationStatus& /*initstatus*/) {
    post([](GoogleAdMobController& c) {
        adLog(c.debug, "Initialization complete");
        // An empty id switches its format off. The app-open ad depends on the useAppOpenAd flag
        // instead, not on its id.
        if (!c.interstitialId.empty()) c.RequestAndLoadInterstitialAd();
        if (!c.rewardedId.empty()) c.RequestAndLoadRewardedAd();
        if (!c.rewardedInterstitialId.empty()) c.RequestAndLoadRewardedInterstitialAd();
        if (c.useAppOpenAd) c.RequestAndLoadAppOpenAd(ScreenOrientation::LandscapeLeft);
    });
}

AdRequest GoogleAdMobController::CreateAdRequest() const {
    AdRequest request;
    request.addKeyword(kAdKeyword);
    return request;
}

// --- Main-thread hand-over -----------------------------------------------------------------

void GoogleAdMobController::post(Step step) {
    eng::Handle<GoogleAdMobController> self(this);
    network().executor().post([self, step = std::move(step)] {
        if (GoogleAdMobController* c = self.get()) step(*c);
    });
}

// The debug flag is read when the step runs, not when the line is posted. The closure owns the
// text, so the caller's string need not last that long.
void GoogleAdMobController::postLog(std::string line) {
    post([line = std::move(line)](GoogleAdMobController& c) { adLog(c.debug, line); });
}

// Ignores the debug flag, but still goes through post, so the line is lost if the controller is
// destroyed first.
void GoogleAdMobController::postAlwaysLog(std::string line) {
    post([line = std::move(line)](GoogleAdMobController&) { eng::Log::info(line); });
}

template <class... Args>
std::function<void(Args...)> GoogleAdMobController::relay(Handler handler) {
    // Made on the main thread; on the worker it only copies the handle and posts.
    eng::Handle<GoogleAdMobController> self(this);
    eng::adsdk::MainThreadExecutor* executor = &network().executor();
    return [self, handler, executor](Args...) {
        executor->post([self, handler] {
            if (GoogleAdMobController* c = self.get()) (c->*handler)();
        });
    };
}

// --- Banner --------------------------------------------------------------------------------

void GoogleAdMobController::RequestBannerAd(AdSize adSize, AdPosition adPosition) {
    adLog(debug, "Requesting Banner Ad.");
    if (bannerView) bannerView->destroy();
    bannerView = network().createBanner(bannerId, adSize, adPosition);
    bannerView->onLoaded.subscribe(relay(&GoogleAdMobController::OnBannerLoaded));
    bannerView->onFailedToLoad.subscribe(
        relay<const AdError&>(&GoogleAdMobController::OnBannerFailedToLoad));
    bannerView->onOpening.subscribe(relay(&GoogleAdMobController::OnBannerOpening));
    bannerView->onClosed.subscribe(relay(&GoogleAdMobController::OnBannerClose));
    bannerView->load(CreateAdRequest());
}

void GoogleAdMobController::DestroyBannerAd() {
    // The pointer is kept, so the next RequestBannerAd calls destroy on this same view again
    // before replacing it.
    if (bannerView) bannerView->destroy();
}

// --- Interstitial --------------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadInterstitialAd() {
    adLog(debug, "Requesting Interstitial Ad.");
    if (interstitialAd) interstitialAd->destroy();
    interstitialAd = network().createInterstitial(interstitialId);
    interstitialAd->onLoaded.subscribe(relay(&GoogleAdMobController::OnInterstitialsLoaded));
    interstitialAd->onFailedToLoad.subscribe(
        relay<const AdError&>(&GoogleAdMobController::OnInterstitialFailedToLoad));
    interstitialAd->onOpening.subscribe(relay(&GoogleAdMobController::OnInterstitialOpening));
    interstitialAd->onClosed.subscribe(relay(&GoogleAdMobController::OnInterstitialClose));
    interstitialAd->load(CreateAdRequest());
}

void GoogleAdMobController::ShowInterstitialAd() {
    if (IsLoadedInterstitialAd()) {
        interstitialAd->show();
        markAdShown();
        return;
    }
    // The ad requested here is not shown when it arrives, because the loaded handler only logs.
    // The caller has to ask again.
    adLog(debug, "Interstitial ad is not ready yet");
    RequestAndLoadInterstitialAd();
}

void GoogleAdMobController::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd->destroy();
}

// Also answers for the time before the first request, when the pointer is still null and the
// result is false. AdManager asks this before choosing the network.
bool GoogleAdMobController::IsLoadedInterstitialAd() const {
    return interstitialAd && interstitialAd->isLoaded();
}

// --- Rewarded ------------------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadRewardedAd() {
    adLog(debug, "Requesting Rewarded Ad.");
    rewardedAd = network().createRewarded(rewardedId);
    rewardedAd->onLoaded.subscribe(relay(&GoogleAdMobController::OnRewardedAdLoaded));
    rewardedAd->onFailedToLoad.subscribe(
        relay<const AdError&>(&GoogleAdMobController::OnRewardedAdFailedToLoad));
    rewardedAd->onOpening.subscribe(relay(&GoogleAdMobController::OnRewardedAdOpening));
    rewardedAd->onFailedToShow.subscribe(
        relay<const AdError&>(&GoogleAdMobController::OnRewardedAdFailedToShow));
    rewardedAd->onClosed.subscribe(relay(&GoogleAdMobController::OnRewardedAdClose));
    rewardedAd->onUserEarnedReward.subscribe(
        relay<const Reward&>(&GoogleAdMobController::OnRewardedAdEarnedReward));
    rewardedAd->load(CreateAdRequest());
}

void GoogleAdMobController::ShowRewardedAd() {
    if (rewardedAd) {
        rewardedAd->show();
        markAdShown();
        return;
    }
    adLog(debug, kRewardedNotReady);
    RequestAndLoadRewardedAd();
}

bool GoogleAdMobController::IsLoadedRewardedAd() const {
    return rewardedAd && rewardedAd->isLoaded();
}

// --- Named handlers ------------------------------------------------------------------------

void GoogleAdMobController::OnBannerLoaded() {
    adLog(debug, "OnBannerLoaded: Banner Loaded.");
}

void GoogleAdMobController::OnBannerFailedToLoad() {
    adLog(debug, "OnBannerFailedToLoad: Banner Failed to Load.");
}

void GoogleAdMobController::OnBannerOpening() {
    adLog(debug, "OnBannerOpening: Banner Opening.");
}

void GoogleAdMobController::OnBannerClose() {
    adLog(debug, "OnBannerClose: Banner Close.");
}

void GoogleAdMobController::OnInterstitialsLoaded() {
    adLog(debug, "OnInterstitialLoaded: Interstitial Ad Loaded.");
}

// Only logs and does not retry, so a failing network is not asked in a loop. The next
// ShowInterstitialAd that finds nothing loaded makes a new request.
void GoogleAdMobController::OnInterstitialFailedToLoad() {
    adLog(debug, "OnInterstitialFailedToLoad: Interstitial Ad Failed to Load.");
}

void GoogleAdMobController::OnInterstitialOpening() {
    adLog(debug, "OnInterstitialOpening: Interstitial Ad Opening.");
}

void GoogleAdMobController::OnInterstitialClose() {
    adLog(debug, "OnInterstitialClose: Interstitial Ad Close.");
    // The closed ad is used up, so its successor is loaded now to be ready for the next show.
    RequestAndLoadInterstitialAd();
}

void GoogleAdMobController::OnRewardedAdLoaded() {
    adLog(debug, "OnRewardedAdLoaded: Rewarded Ad Loaded.");
}

void GoogleAdMobController::OnRewardedAdFailedToLoad() {
    adLog(debug, "OnRewardedAdFailedToLoad: Rewarded Ad Failed to Load.");
}

void GoogleAdMobController::OnRewardedAdOpening() {
    adLog(debug, "OnRewardedAdOpening: Rewarded Ad Opening.");
}

void GoogleAdMobController::OnRewardedAdFailedToShow() {
    adLog(debug, "OnRewardedAdFailedToShow: Rewarded Ad Failed to Show.");
}

void GoogleAdMobController::OnRewardedAdClose() {
    adLog(debug, "OnRewardedAdClose: Rewarded Ad Close.");
    // The flag belongs to a single showing. Clearing it at close keeps one ad's reward from being
    // counted for the next.
    earnReward = false;
    RequestAndLoadRewardedAd();
}

// Records only that a reward was earned. relay has dropped the Reward value, so its contents never
// get here, and nothing is granted to the player at this point.
void GoogleAdMobController::OnRewardedAdEarnedReward() {
    adLog(debug, "OnRewardedAdEarnedReward: Rewarded Ad Reward Earned.");
    earnReward = true;
}
