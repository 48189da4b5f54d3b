#pragma once
// Drives the primary ad network: starts it, keeps one ad of each full-screen format loaded,
// shows them when asked, requests the next one after use, shows an app-open ad when the app
// comes back to the foreground, and logs what happens. It lives on the facade's scene object.
//
// The network raises its callbacks on its own worker thread. The named banner, interstitial and
// rewarded handlers are run on the main thread through the network's executor, so that their
// flag writes and re-requests never race with a frame. The rewarded-interstitial, app-open and
// inspector callbacks store or clear their handles and flags at once and post the rest.

#include "Lifeline.h"
#include "platform/adsdk/AdTypes.h"
#include "platform/adsdk/AppOpenAd.h"
#include "platform/adsdk/BannerAd.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/adsdk/PrimarySdk.h"
#include "platform/adsdk/RewardedAd.h"
#include "platform/adsdk/RewardedInterstitialAd.h"
#include "platform/core/Component.h"

#include <functional>
#include <memory>
#include <string>

class GoogleAdMobController : public eng::Component {
    ENG_COMPONENT(GoogleAdMobController, eng::Component)
  public:
    /// The network's public test units, used for every format when `test` is set.
    static constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* kTestRewardedInterstitialId =
        "ca-app-pub-3940256099942544/5354046379";
    static constexpr const char* kTestAppOpenId = "ca-app-pub-3940256099942544/3419835294";
    /// The one keyword every request carries.
    static constexpr const char* kAdKeyword = "pallo-admob-sample";
    /// First entry of the test-device list.
    static constexpr const char* kSimulatorDevice = "SIMULATOR";
    /// Our own test phone, second in the test-device list.
    static constexpr const char* kTestDeviceId = "3F6A9C21D4B7E8054A1C9B2D6E0F7A38";

    /// The registered controller; the first one created wins.
    static inline eng::Handle<GoogleAdMobController> Instance;

    /// The loaded app-open ad, or none.
    std::shared_ptr<eng::adsdk::AppOpenAd> appOpenAd;
    /// The current banner; stays set after it is destroyed.
    std::shared_ptr<eng::adsdk::BannerAd> bannerView;
    /// The current interstitial, loaded or still loading.
    std::shared_ptr<eng::adsdk::InterstitialAd> interstitialAd;
    /// The current rewarded ad, loaded or not.
    std::shared_ptr<eng::adsdk::RewardedAd> rewardedAd;
    /// The loaded rewarded interstitial, or none.
    std::shared_ptr<eng::adsdk::RewardedInterstitialAd> rewardedInterstitialAd;
    /// True from an app-open ad's "presented" event until it is dismissed or fails to present.
    bool isShowingAppOpenAd = false;
    /// Switches on the log lines that are not always written.
    bool debug = false;
    /// Use the test units instead of the five unit fields.
    bool test = false;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;
    std::string rewardedInterstitialId;
    std::string appOpenId;
    /// Enables app-open ads and the whole pause and resume handling.
    bool useAppOpenAd = false;
    /// Set by the first pause or resume notification, which is otherwise ignored.
    bool firstTime = false;
    /// True from the earned-reward event until the rewarded ad closes.
    bool earnReward = false;
    /// True from the rewarded interstitial's reward until its dismissal is handled.
    bool interstitialReward = false;
    /// True while an app-open load is under way.
    bool loadingAppOpenAd = false;

    GoogleAdMobController();
    ~GoogleAdMobController() override;

    static void bindMethods(eng::MethodBinder<GoogleAdMobController>& m);

    // --- Banner ----------------------------------------------------------------------------
    /// Replaces the banner with a new one of `adSize` at `adPosition` and loads it.
    void RequestBannerAd(eng::adsdk::AdSize adSize, eng::adsdk::AdPosition adPosition);
    /// Destroys the current banner, if any; the handle stays.
    void DestroyBannerAd();

    // --- Interstitial ----------------------------------------------------------------------
    /// Replaces the interstitial with a new one and loads it.
    void RequestAndLoadInterstitialAd();
    /// Shows a loaded interstitial; otherwise logs and requests a fresh one.
    void ShowInterstitialAd();
    /// Destroys the current interstitial, if any.
    void DestroyInterstitialAd();
    /// True when the current interstitial is loaded.
    bool IsLoadedInterstitialAd() const;

    // --- Rewarded --------------------------------------------------------------------------
    /// Replaces the rewarded ad with a new one and loads it.
    void RequestAndLoadRewardedAd();
    /// Shows the rewarded ad whenever one exists, loaded or not; otherwise logs and requests.
    void ShowRewardedAd();
    /// True when the current rewarded ad is loaded.
    bool IsLoadedRewardedAd() const;

    // --- Rewarded interstitial -------------------------------------------------------------
    /// Loads a rewarded interstitial; it is stored once loaded.
    void RequestAndLoadRewardedInterstitialAd();
    /// Shows the stored rewarded interstitial; with none, requests one and logs.
    void ShowRewardedInterstitialAd();
    /// True when a rewarded interstitial is stored.
    bool IsLoadedRewardInterstitial() const;

    // --- App-open --------------------------------------------------------------------------
    /// Loads an app-open ad for `screenOrientation`; it is stored once loaded.
    void RequestAndLoadAppOpenAd(eng::adsdk::ScreenOrientation screenOrientation);
    /// Shows the stored app-open ad unless one is on screen or none is stored.
    void ShowAppOpenAd();
    /// True when an app-open ad is stored.
    bool IsLoadedAppOpenAd() const;

    // --- Misc ------------------------------------------------------------------------------
    /// Opens the network's ad inspector.
    void OpenAdInspector();
    /// A fresh request with the game's keyword.
    eng::adsdk::AdRequest CreateAdRequest() const;
    /// Completion of the network's start (any thread): posts the first requests.
    void HandleInitCompleteAction(const eng::adsdk::InitializationStatus& initstatus);

    // --- Named handlers, run on the main thread; each logs its line with `debug` on --------
    /// The banner loaded and is on screen.
    void OnBannerLoaded();
    /// The banner's load failed.
    void OnBannerFailedToLoad();
    /// The banner's landing card opened.
    void OnBannerOpening();
    /// The banner's landing card closed.
    void OnBannerClose();
    /// The interstitial loaded.
    void OnInterstitialsLoaded();
    /// The interstitial's load failed; the next show request asks again.
    void OnInterstitialFailedToLoad();
    /// The interstitial is on screen.
    void OnInterstitialOpening();
    /// The interstitial closed: requests the next one.
    void OnInterstitialClose();
    /// The rewarded ad loaded.
    void OnRewardedAdLoaded();
    /// The rewarded ad's load failed; the next show request asks again.
    void OnRewardedAdFailedToLoad();
    /// The rewarded ad is on screen.
    void OnRewardedAdOpening();
    /// The rewarded ad could not be shown.
    void OnRewardedAdFailedToShow();
    /// The rewarded ad closed: clears `earnReward` and requests the next one.
    void OnRewardedAdClose();
    /// The rewarded ad was watched to the end: sets `earnReward`.
    void OnRewardedAdEarnedReward();

    /// Registers in `Instance` if that is empty.
    void onCreate() override;
    /// Settles the units and the request settings and starts the network.
    void onStart() override;
    /// Cuts the network's callbacks off from this controller.
    void onDestroy() override;
    /// Resume handling: shows an app-open ad when the app comes back to the foreground.
    void onAppPause(bool paused) override;

  private:
    static constexpr const char* kRewardedNotReady = "Rewarded ad is not ready yet.";

    using Step = std::function<void(GoogleAdMobController&)>;
    using Handler = void (GoogleAdMobController::*)();

    /// Runs `step` on the main thread during the next frame, if this controller still lives.
    void post(Step step);
    /// Posts a line that is written only with `debug` on.
    void postLog(std::string line);
    /// Posts a line that is always written.
    void postAlwaysLog(std::string line);
    /// An SDK event callback that runs `handler` on the main thread; its arguments are dropped.
    template <class... Args> std::function<void(Args...)> relay(Handler handler);
    void subscribeRewardedInterstitialEvents(eng::adsdk::RewardedInterstitialAd& ad);
    void subscribeAppOpenEvents(const std::shared_ptr<eng::adsdk::AppOpenAd>& ad);
    /// The engine's primary network; callbacks on the network's lane read it too.
    eng::adsdk::PrimarySdk& network();

    eng::adsdk::PrimarySdk* network_ = nullptr;
    Lifeline<GoogleAdMobController> lifeline_{this};
};
