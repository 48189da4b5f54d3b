#include "AdsFixture.h"

#include <cctype>
#include <set>

namespace {

using namespace ads_test;
using eng::adsdk::ScreenOrientation;

class GoogleAdMobControllerTest : public AdsFixture {
  protected:
    /// A game started with app-open ads, everything loaded, the first notification spent.
    void startWithAppOpen(AdsSetup setup = {}) {
        setup.useAppOpenAd = true;
        start(setup);
        run(3.0);
        engine.notifyAppPause(true);
        clearLines();
        sim().clearRecords();
    }
};

TEST_F(GoogleAdMobControllerTest, StartUsesTheTestUnitsKeywordAndDeviceList) {
    AdsSetup setup;
    setup.useAppOpenAd = true;
    start(setup);
    run(3.0);
    facade().Google_Show_Banner();
    EXPECT_EQ(requestedUnits("banner"),
              std::vector<std::string>{"ca-app-pub-3940256099942544/6300978111"});
    EXPECT_EQ(requestedUnits("interstitial"),
              std::vector<std::string>{"ca-app-pub-3940256099942544/1033173712"});
    EXPECT_EQ(requestedUnits("rewarded"),
              std::vector<std::string>{"ca-app-pub-3940256099942544/5224354917"});
    EXPECT_EQ(requestedUnits("rewarded_interstitial"),
              std::vector<std::string>{"ca-app-pub-3940256099942544/5354046379"});
    EXPECT_EQ(requestedUnits("app_open"),
              std::vector<std::string>{"ca-app-pub-3940256099942544/3419835294"});

    auto& sdk = sim().primary();
    EXPECT_TRUE(sdk.iosAppPauseOnBackground());
    auto configuration = sdk.requestConfiguration();
    EXPECT_EQ(configuration.childDirectedTreatment,
              eng::adsdk::ChildDirectedTreatment::Unspecified);
    ASSERT_EQ(configuration.testDeviceIds.size(), 2u);
    EXPECT_EQ(configuration.testDeviceIds[0], "SIMULATOR");
    const std::string& device = configuration.testDeviceIds[1];
    EXPECT_EQ(device.size(), 32u);
    for (char ch : device)
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(ch)) && !std::islower(ch)) << device;
    EXPECT_EQ(primary().CreateAdRequest().keywords(),
              std::vector<std::string>{"pallo-admob-sample"});
}

TEST_F(GoogleAdMobControllerTest, EmptyUnitsWaitForAShowRequestThatStillAsksForThem) {
    AdsSetup setup;
    setup.test = false;
    setup.rewardedInterstitialId = "";
    setup.more = [](GoogleAdMobController& p, PalloAds&) { p.rewardedId = ""; };
    start(setup);
    run(3.0);
    EXPECT_TRUE(requestedUnits("rewarded_interstitial").empty());
    EXPECT_TRUE(requestedUnits("rewarded").empty());
    EXPECT_EQ(requestedUnits("interstitial"), std::vector<std::string>{"scene/interstitial"});
    clearLines();

    // A rewarded interstitial with nothing loaded: one request, then the not-ready line.
    primary().ShowRewardedInterstitialAd();
    EXPECT_EQ(requestedUnits("rewarded_interstitial"), std::vector<std::string>{""});
    EXPECT_EQ(lines(), (std::vector<std::string>{"Requesting Rewarded Interstitial Ad.",
                                                 "Rewarded ad is not ready yet."}));
    run(1.5);
    EXPECT_FALSE(primary().IsLoadedRewardInterstitial());
    EXPECT_EQ(lines().back(),
              "RewardedInterstitialAd load failed, error: Code 2: The ad unit id is empty.");
    EXPECT_EQ(cardFormat(), "");
    clearLines();

    primary().ShowRewardedAd();
    EXPECT_EQ(requestedUnits("rewarded"), std::vector<std::string>{""});
    EXPECT_EQ(lines(), (std::vector<std::string>{"Rewarded ad is not ready yet.",
                                                 "Requesting Rewarded Ad."}));
    EXPECT_FALSE(facade().isAdShow);
}

TEST_F(GoogleAdMobControllerTest, FirstNotificationIsIgnoredAndALaterResumeShowsTheAppOpenAd) {
    AdsSetup setup;
    setup.useAppOpenAd = true;
    start(setup);
    run(3.0);
    ASSERT_TRUE(primary().IsLoadedAppOpenAd());
    clearLines();

    engine.notifyAppPause(false);
    EXPECT_TRUE(primary().firstTime);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(cardFormat(), "");

    engine.notifyAppPause(false);
    EXPECT_EQ(cardFormat(), "app_open");
    run(0.1);
    EXPECT_TRUE(primary().isShowingAppOpenAd);
    // Another resume while it is on screen shows nothing more.
    engine.notifyAppPause(false);
    EXPECT_EQ(countRecords("app_open", "show"), 1);

    run(5.0);
    EXPECT_FALSE(primary().isShowingAppOpenAd);
    EXPECT_EQ(requestedUnits("app_open").size(), 2u); // the next one loads at dismissal
    EXPECT_TRUE(primary().IsLoadedAppOpenAd());
}

TEST_F(GoogleAdMobControllerTest, ReturningFromTheGamesOwnInterstitialShowsNoAppOpenAd) {
    startWithAppOpen();
    facade().Interstitial_Google_First();
    EXPECT_EQ(cardFormat(), "interstitial");
    EXPECT_TRUE(facade().isAdShow);
    run(3.5);
    EXPECT_EQ(cardFormat(), "");
    EXPECT_FALSE(facade().isAdShow);
    EXPECT_EQ(countRecords("app_open", "show"), 0);
    // Only the pause that the interstitial caused was logged, not the return.
    auto written = lines();
    EXPECT_EQ(std::count(written.begin(), written.end(), "App Paused ..."), 1);

    // The next real return to the foreground does show it.
    engine.notifyAppPause(true);
    engine.notifyAppPause(false);
    EXPECT_EQ(cardFormat(), "app_open");
}

TEST_F(GoogleAdMobControllerTest, ResumeWhileTheAppOpenAdLoadsOnlyWaits) {
    sim().setLatency(5.0);
    AdsSetup setup;
    setup.useAppOpenAd = true;
    start(setup);
    run(5.5); // started, app-open load under way
    ASSERT_TRUE(primary().loadingAppOpenAd);
    engine.notifyAppPause(true);
    clearLines();
    sim().clearRecords();

    engine.notifyAppPause(false);
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"App Paused ...", "AppOpenAd : Wait Loading ...."}));
    EXPECT_TRUE(requestedUnits("app_open").empty());
}

TEST_F(GoogleAdMobControllerTest, ResumeAfterAFailedAppOpenLoadAsksAgain) {
    sim().setFillRate(AdNetwork::Primary, 0.0);
    startWithAppOpen();
    ASSERT_FALSE(primary().loadingAppOpenAd);
    ASSERT_FALSE(primary().IsLoadedAppOpenAd());

    engine.notifyAppPause(false);
    EXPECT_EQ(lines(), (std::vector<std::string>{"App Paused ...", "Requesting App Open Ad."}));
    EXPECT_EQ(requestedUnits("app_open").size(), 1u);
    EXPECT_TRUE(primary().loadingAppOpenAd);
}

TEST_F(GoogleAdMobControllerTest, RefusedAppOpenAndInspectorAreLoggedAndTheAdIsDropped) {
    startWithAppOpen();
    facade().Interstitial_Google_First();
    ASSERT_EQ(cardFormat(), "interstitial");
    primary().OpenAdInspector();
    primary().ShowAppOpenAd();
    run(3.5); // what they posted waits until the interstitial has gone
    auto written = lines();
    auto has = [&](const std::string& line) {
        return std::find(written.begin(), written.end(), line) != written.end();
    };
    EXPECT_TRUE(has("Ad Inspector failed to open, error: Another full-screen ad is on screen."));
    EXPECT_TRUE(has("AppOpenAd present failed, error: Another full-screen ad is on screen."));
    EXPECT_FALSE(primary().IsLoadedAppOpenAd());
    EXPECT_FALSE(primary().isShowingAppOpenAd);
    EXPECT_EQ(countRecords("app_open", "show"), 0);
    // A failed presentation starts no load; the next return to the app does.
    EXPECT_TRUE(requestedUnits("app_open").empty());
    engine.notifyAppPause(true);
    engine.notifyAppPause(false);
    EXPECT_EQ(requestedUnits("app_open").size(), 1u);
}

TEST_F(GoogleAdMobControllerTest, HandlersAreReachableByNameAndKeepTheirCycle) {
    start();
    run(3.0);
    sim().clearRecords();
    EXPECT_TRUE(primary().call("OnRewardedAdEarnedReward"));
    EXPECT_TRUE(primary().earnReward);
    EXPECT_TRUE(primary().call("OnRewardedAdClose"));
    EXPECT_FALSE(primary().earnReward);
    EXPECT_TRUE(primary().call("OnInterstitialClose"));
    EXPECT_EQ(requestedUnits("rewarded").size(), 1u);
    EXPECT_EQ(requestedUnits("interstitial").size(), 1u);
    for (const char* name : {"OnBannerLoaded",
                             "OnBannerFailedToLoad",
                             "OnBannerOpening",
                             "OnBannerClose",
                             "OnInterstitialsLoaded",
                             "OnInterstitialFailedToLoad",
                             "OnInterstitialOpening",
                             "OnRewardedAdLoaded",
                             "OnRewardedAdFailedToLoad",
                             "OnRewardedAdOpening",
                             "OnRewardedAdFailedToShow",
                             "DestroyBannerAd",
                             "RequestAndLoadInterstitialAd",
                             "ShowInterstitialAd",
                             "DestroyInterstitialAd",
                             "RequestAndLoadRewardedAd",
                             "ShowRewardedAd",
                             "RequestAndLoadRewardedInterstitialAd",
                             "ShowRewardedInterstitialAd",
                             "ShowAppOpenAd",
                             "OpenAdInspector"})
        EXPECT_NE(GoogleAdMobController::staticClass().method(name), nullptr) << name;
}

TEST_F(GoogleAdMobControllerTest, CallbacksAfterTheControllerIsGoneDoNothing) {
    AdsSetup setup;
    setup.useAppOpenAd = true;
    start(setup);
    run(1.5); // started; the app-open load is under way
    ASSERT_TRUE(primary().loadingAppOpenAd);
    eng::GameObject& ads = primary().gameObject();
    engine.destroy(primary());
    run(0.1);
    // A newcomer may well take the gone controller's place in memory.
    auto& newcomer = ads.addComponent<GoogleAdMobController>();
    run(2.0); // the old load completes
    EXPECT_EQ(GoogleAdMobController::Instance.get(), &newcomer);
    EXPECT_FALSE(newcomer.IsLoadedAppOpenAd());
    EXPECT_FALSE(newcomer.loadingAppOpenAd);
}

// Every line the primary and second controllers write over a whole session, in order. With
// the debug switches off only the always-written lines remain.
class ControllerLogLines : public AdsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ControllerLogLines, AreExactlyAsQuotedAndFollowTheDebugSwitch) {
    AdsSetup setup;
    setup.debug = GetParam();
    setup.useAppOpenAd = true;
    start(setup);
    run(3.0);
    engine.notifyAppPause(true); // the first notification: no line
    facade().Interstitial_Google_First();
    run(3.5);
    facade().RewardedAd_Google_First();
    run(3.5);
    engine.notifyAppPause(true);
    engine.notifyAppPause(false); // back from the background: the app-open ad
    run(4.0);
    primary().useAppOpenAd = false; // so that nothing follows the next full-screen ads
    primary().ShowRewardedInterstitialAd();
    run(3.5);
    primary().OpenAdInspector();
    run(3.5);
    facade().Interstitial_Pallo_First();
    run(3.5);
    facade().RewardedAd_Pallo_First();
    run(3.5);

    const std::vector<std::string> debugOn = {
        "Pallo : VideoAd Loaded.",
        "Pallo : RewardedAd Loaded.",
        "Initialization complete",
        "Requesting Interstitial Ad.",
        "Requesting Rewarded Ad.",
        "Requesting Rewarded Interstitial Ad.",
        "Requesting App Open Ad.",
        "OnInterstitialLoaded: Interstitial Ad Loaded.",
        "OnRewardedAdLoaded: Rewarded Ad Loaded.",
        "RewardedInterstitialAd loaded",
        "AppOpenAd loaded. Please background the app and return.",
        "App Paused ...", // the interstitial goes on screen; its return is not logged
        "OnInterstitialOpening: Interstitial Ad Opening.",
        "OnInterstitialClose: Interstitial Ad Close.",
        "Requesting Interstitial Ad.",
        "App Paused ...", // the rewarded ad
        "OnRewardedAdOpening: Rewarded Ad Opening.",
        "OnInterstitialLoaded: Interstitial Ad Loaded.",
        "OnRewardedAdEarnedReward: Rewarded Ad Reward Earned.",
        "OnRewardedAdClose: Rewarded Ad Close.",
        "Requesting Rewarded Ad.",
        "App Paused ...",          // to the background
        "App Paused ...",          // back: the app-open ad shows
        "App Paused ...",          // which pauses the app
        "App Paused ...",          // its return, while it still counts as on screen
        "Requesting App Open Ad.", // at once on dismissal; the rest was waiting for the frame
        "AppOpenAd presented.",
        "AppOpenAd recorded an impression.",
        "AppOpenAd received a paid event. (currency: USD, value: 12000",
        "OnRewardedAdLoaded: Rewarded Ad Loaded.",
        "AppOpenAd dismissed.",
        "AppOpenAd loaded. Please background the app and return.",
        "Rewarded Interstitial presented.",
        "User Rewarded: 10",
        "Rewarded Interstitial : Player Rewarded.",
        "Rewarded Interstitial dismissed.",
        "Open Ad Inspector.",
        "Ad Inspector closed.",
        "PalloAdDidStart ....",    // the video: its finish writes nothing
        "PalloAdDidStart ....",    // the rewarded video
        "Pallo : VideoAd Loaded.", // the network reloads the video by itself
        "Pallo : player is rewarded.",
    };
    const std::set<std::string> always = {"App Paused ...", "AppOpenAd presented.",
                                          "AppOpenAd recorded an impression.",
                                          "AppOpenAd dismissed."};
    std::vector<std::string> expected;
    for (auto& line : debugOn)
        if (GetParam() || always.count(line)) expected.push_back(line);
    EXPECT_EQ(lines(), expected);

    // Only the app-open dismissal does its request at once on the network's thread; every
    // banner, interstitial and rewarded handler ran on the main thread.
    for (auto& line : writtenLines()) {
        if (!line.onMainThread) {
            EXPECT_EQ(line.text, "Requesting App Open Ad.");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DebugOnAndOff, ControllerLogLines, ::testing::Bool());

} // namespace
