/*
 * Tests the primary ad network across two threads: ad events are raised on the simulation's
 * callback thread while the main thread waits, and pause and resume arrive on the main thread.
 * Both write into one trace, so its order is the order in which the game would see them. Work
 * meant for the main thread goes through the executor, whose queue runs at the start of a frame
 * and waits while a full-screen ad is up. The tests move the host clock by hand to reach each
 * load, show and close.
 */
#include "SimFrames.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace eng::adsdk;
using adsdk_test::frame;
using adsdk_test::runFrames;

AdRequest request() {
    return AdRequest().addKeyword("test-keyword");
}

class PrimarySdkTest : public ::testing::Test {
  protected:
    PrimarySdkTest() {
        sim.setPauseHandler([this](bool paused) {
            // Unlike ad events, pausing touches the game directly, so the handler has to run on
            // the main thread.
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            trace.push_back(paused ? "pause" : "resume");
        });
    }

    // Written from the worker while the main thread waits, read on the main thread.
    void note(std::string what) {
        // Checks the thread on every note, so each test that traces an event also proves where it
        // was raised.
        EXPECT_EQ(std::this_thread::get_id(), sim.callbackThread()) << what;
        trace.push_back(std::move(what));
    }

    // Returns an ad that is ready to show, one latency after the current host time: t = 1 on a new
    // fixture. Loading itself adds nothing to the trace, because only opening and closed are
    // subscribed.
    std::shared_ptr<InterstitialAd> loadedInterstitial() {
        auto ad = sim.primary().createInterstitial("unit/inter");
        ad->onOpening.subscribe([this] { note("opening"); });
        ad->onClosed.subscribe([this] { note("closed"); });
        ad->load(request());
        frame(sim, sim.hostTime() + sim.latency());
        EXPECT_TRUE(ad->isLoaded());
        return ad;
    }

    AdSimulation sim;
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> trace;
};

TEST_F(PrimarySdkTest, WorkerCallbacksReachTheGameOnlyThroughTheExecutorInPostOrder) {
    PrimarySdk& sdk = sim.primary();
    std::vector<std::string> ran;
    auto post = [&](std::string step) {
        // The step is captured by value because the action runs in a later frame, when the
        // callback's own argument is gone.
        sdk.executor().post([&ran, this, step] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            ran.push_back(step);
        });
    };
    auto ad = sdk.createInterstitial("unit/inter");
    sdk.initialize([&](const InitializationStatus& status) {
        note("init");
        EXPECT_TRUE(status.ready);
        post("init-1");
        post("init-2");
    });
    ad->onLoaded.subscribe([&] {
        note("loaded");
        post("loaded");
        // Posted from a posted action: waits for the frame after.
        sdk.executor().post([&] { sdk.executor().post([&] { ran.push_back("nested"); }); });
    });
    ad->load(request());

    frame(sim, 0.5);
    EXPECT_TRUE(trace.empty());
    sim.endFrame(1.0); // due now, raised now, but posted work waits for the next frame
    EXPECT_EQ(trace, (std::vector<std::string>{"init", "loaded"}));
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(sdk.isInitialized());
    // The frame-start tick empties the queue in the order of posting: the two from initialization,
    // then the one from the load, although all were posted in one tick.
    sim.beginFrame(1.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"init-1", "init-2", "loaded"}));
    sim.endFrame(1.1);
    sim.beginFrame(1.2);
    // The action posted by onLoaded ran at 1.1 and queued another. That one is left for 1.2, so an
    // action that keeps posting itself can't trap a single frame.
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_EQ(ran.back(), "nested");
}

struct LoadCase {
    const char* name;
    double fill;
    double latency;
    bool fills;
};

class PrimaryLoadTest : public PrimarySdkTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PrimaryLoadTest, LoadsFinishAfterTheLatencyOnTheHostClockAndFillAtTheRate) {
    const LoadCase& c = GetParam();
    sim.setFillRate(c.fill);
    sim.setLatency(c.latency);
    auto inter = sim.primary().createInterstitial("unit/inter");
    auto rewarded = sim.primary().createRewarded("unit/rewarded");
    std::vector<AdError> errors;
    // The two ads have different types but the same kind of failure event, so pointers let one
    // handler collect from both.
    for (auto* failed : {&inter->onFailedToLoad, &rewarded->onFailedToLoad})
        failed->subscribe([&](const AdError& e) { errors.push_back(e); });
    int loaded = 0;
    inter->onLoaded.subscribe([&] { ++loaded; });
    rewarded->onLoaded.subscribe([&] { ++loaded; });

    // Sets the host clock to 2.0 before the requests, so the latency is seen to count from the
    // request and not from zero.
    frame(sim, 2.0);
    inter->load(request());
    rewarded->load(request());
    // With zero latency there is no moment before the due time, so the check 10 ms early is left
    // out.
    if (c.latency > 0.0) {
        frame(sim, 2.0 + c.latency - 0.01);
        EXPECT_EQ(loaded + errors.size(), 0u);
    }
    // For the slow case this is 4.5, and a load is finished on exactly its due time. For zero
    // latency the clock repeats 2.0, which is enough to finish the loads.
    frame(sim, 2.0 + c.latency);
    EXPECT_EQ(loaded, c.fills ? 2 : 0);
    ASSERT_EQ(errors.size(), c.fills ? 0u : 2u);
    for (const AdError& e : errors)
        EXPECT_EQ(e.code, AdErrorCode::NoFill);
    EXPECT_EQ(inter->isLoaded(), c.fills);

    const auto records = sim.records();
    // Two requests and two results, each pair in the order in which the loads were asked for.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], (AdEventRecord{"primary", "interstitial", "unit/inter", "request", 2.0}));
    EXPECT_EQ(records[1], (AdEventRecord{"primary", "rewarded", "unit/rewarded", "request", 2.0}));
    const char* result = c.fills ? "loaded" : "failed";
    EXPECT_EQ(records[2],
              (AdEventRecord{"primary", "interstitial", "unit/inter", result, 2.0 + c.latency}));
    EXPECT_EQ(records[3].event, result);
}

// Fill rates of 1.0 and 0.0 make every outcome certain, so no seed is needed here.
INSTANTIATE_TEST_SUITE_P(Cases, PrimaryLoadTest,
                         ::testing::Values(LoadCase{"defaults", 1.0, 1.0, true},
                                           LoadCase{"slow", 1.0, 2.5, true},
                                           LoadCase{"noFill", 0.0, 1.0, false},
                                           LoadCase{"instantNoFill", 0.0, 0.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrimarySdkTest, ShowPausesTheAppSuspendsTheGameAndResumesOnCloseAfterTheDuration) {
    auto ad = loadedInterstitial(); // now t = 1
    ad->show();
    EXPECT_TRUE(sim.suspendsGame());
    EXPECT_FALSE(ad->isLoaded()); // single use
    EXPECT_TRUE(trace.empty());   // nothing is raised inside the game's own call
    sim.endFrame(1.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"pause", "opening"}));

    auto card = sim.fullScreenAd();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->network, "primary");
    EXPECT_EQ(card->format, "interstitial");
    EXPECT_EQ(card->unit, "unit/inter");
    // Posted work waits while the ad covers the game, like the game's own frames.
    bool posted = false;
    // Posted after the show began; it must stay queued through the frames up to 3.75.
    sim.primary().executor().post([&] { posted = true; });
    runFrames(sim, 1.25, 3.75);
    EXPECT_FALSE(posted);
    ASSERT_TRUE(sim.fullScreenAd());
    // Shown at 1.0 for the default 3 seconds, so 4.0 - 3.75 = 0.25 remains.
    EXPECT_DOUBLE_EQ(sim.fullScreenAd()->secondsLeft, 0.25);
    EXPECT_EQ(trace.size(), 2u);
    // One frame-start tick does three things in order: it resumes the app, raises closed, and
    // then, with the game free again, runs the posted work.
    sim.beginFrame(4.0);
    EXPECT_FALSE(sim.suspendsGame());
    EXPECT_FALSE(sim.fullScreenAd());
    EXPECT_EQ(trace, (std::vector<std::string>{"pause", "opening", "resume", "closed"}));
    EXPECT_TRUE(posted);

    eng::LogCapture log;
    // The used ad only logs a message; it must not suspend the game again.
    ad->show();
    EXPECT_FALSE(sim.suspendsGame());
    EXPECT_EQ(log.count("already shown"), 1);
}

TEST_F(PrimarySdkTest, RewardedAdEarnsOnlyWhenWatchedToTheEnd) {
    // Both rounds share one simulation and its clock, so times are taken relative to start and the
    // trace is cleared each round.
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "closed early" : "watched");
        trace.clear();
        auto ad = sim.primary().createRewarded("unit/rewarded");
        ad->onUserEarnedReward.subscribe([this](const Reward& r) {
            note("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        });
        ad->onClosed.subscribe([this] { note("closed"); });
        ad->load(request());
        const double start = sim.hostTime();
        frame(sim, start + 1.0);
        ad->show();
        frame(sim, start + 2.0);
        if (early) sim.closeFullScreenAd();
        // The show began at start + 1, so it ends by itself at start + 4. In the early round the
        // close is asked for at start + 2, and the next frame, half a second on, raises its
        // events.
        frame(sim, early ? start + 2.5 : start + 4.0);
        EXPECT_FALSE(sim.suspendsGame());
        if (early)
            EXPECT_EQ(trace, (std::vector<std::string>{"pause", "resume", "closed"}));
        else
            EXPECT_EQ(trace,
                      (std::vector<std::string>{"pause", "resume", "reward coins 10", "closed"}));
    }
}

TEST_F(PrimarySdkTest, ShowsThatCannotHappenRaiseTheirFailureEvents) {
    auto rewarded = sim.primary().createRewarded("unit/rewarded");
    std::vector<AdErrorCode> codes;
    rewarded->onFailedToShow.subscribe([&](const AdError& e) { codes.push_back(e.code); });
    rewarded->show(); // not loaded yet
    // Raises the NotReady event from the show above; like other events it waits for a tick.
    frame(sim, 0.0);
    rewarded->load(request());
    // The helper's frame at 1.0 also finishes the rewarded load requested just before, so both ads
    // are ready here.
    auto inter = loadedInterstitial();
    inter->show();
    rewarded->show(); // the interstitial is on screen
    frame(sim, 1.0);
    EXPECT_EQ(codes,
              (std::vector<AdErrorCode>{AdErrorCode::NotReady, AdErrorCode::AnotherAdShowing}));
    EXPECT_EQ(sim.fullScreenAd()->format, "interstitial");
    EXPECT_TRUE(rewarded->isLoaded()); // a refused show does not use the ad up
}

TEST_F(PrimarySdkTest, CallbackFormatsHandOverTheAdOrTheError) {
    // The first round fills every request and the second none, to see both halves of the
    // callback's contract.
    for (double fill : {1.0, 0.0}) {
        SCOPED_TRACE(fill);
        sim.setFillRate(fill);
        std::shared_ptr<AppOpenAd> appOpen;
        std::shared_ptr<RewardedInterstitialAd> rewardedInter;
        std::vector<std::optional<AdError>> errors;
        int calls = 0;
        sim.primary().loadAppOpen("unit/open", ScreenOrientation::LandscapeLeft, request(),
                                  [&](std::shared_ptr<AppOpenAd> ad, const auto& error) {
                                      note("app-open");
                                      ++calls;
                                      // Exactly one of the two arguments is set: the ad on
                                      // success, the error on failure. The pointer and the error
                                      // list are local to the round, so nothing carries over from
                                      // the first one.
                                      appOpen = std::move(ad);
                                      errors.push_back(error);
                                  });
        sim.primary().loadRewardedInterstitial(
            "unit/rint", request(),
            [&](std::shared_ptr<RewardedInterstitialAd> ad, const auto& error) {
                note("rewarded-interstitial");
                ++calls;
                rewardedInter = std::move(ad);
                errors.push_back(error);
            });
        // Both limits are worked out before the frames run, so this covers 3 seconds from the
        // current time, well over the latency of 1.
        runFrames(sim, sim.hostTime(), sim.hostTime() + 3.0);
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(appOpen != nullptr, fill > 0.0);
        EXPECT_EQ(rewardedInter != nullptr, fill > 0.0);
        for (const auto& error : errors) {
            EXPECT_EQ(error.has_value(), fill == 0.0);
            if (error) {
                EXPECT_EQ(error->code, AdErrorCode::NoFill);
            }
        }
        if (appOpen) {
            EXPECT_TRUE(appOpen->isLoaded());
            EXPECT_EQ(appOpen->orientation(), ScreenOrientation::LandscapeLeft);
        }
    }
}

TEST_F(PrimarySdkTest, AppOpenAdReportsPresentImpressionAndPaidThenDismissesAndIsSingleUse) {
    std::shared_ptr<AppOpenAd> ad;
    sim.primary().loadAppOpen("unit/open", ScreenOrientation::LandscapeLeft, request(),
                              [&](std::shared_ptr<AppOpenAd> loaded, const auto&) { ad = loaded; });
    frame(sim, 1.0);
    ASSERT_TRUE(ad);
    ad->onPresented.subscribe([this] { note("presented"); });
    ad->onImpressionRecorded.subscribe([this] { note("impression"); });
    ad->onPaid.subscribe([this](const AdValue& v) {
        // The amount counts millionths of the currency unit: 12000 is 0.012 USD.
        note("paid " + v.currencyCode + " " + std::to_string(v.valueMicros));
    });
    ad->onDismissed.subscribe([this] { note("dismissed"); });
    ad->onFailedToPresent.subscribe([this](const AdError& e) { note(e.message); });
    ad->show();
    // Begins at 1.0 again because the show raises nothing by itself; that frame brings up pause
    // and the three opening events, and the one at 4.0 closes the ad.
    runFrames(sim, 1.0, 4.0);
    // The second show must not be dropped silently: it comes back through onFailedToPresent, whose
    // message ends the trace, and no second pause appears.
    ad->show();
    frame(sim, 4.0);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"pause", "presented", "impression", "paid USD 12000",
                                        "resume", "dismissed", "The ad was already shown."}));
}

TEST_F(PrimarySdkTest, RewardedInterstitialRewardCallbackRunsBeforeDismissal) {
    std::shared_ptr<RewardedInterstitialAd> ad;
    sim.primary().loadRewardedInterstitial("unit/rint", request(), [&](auto loaded, const auto&) {
        ad = loaded;
        // Subscribing on the worker, inside the load callback, as a game does.
        ad->onPresented.subscribe([this] { note("presented"); });
        ad->onDismissed.subscribe([this] { note("dismissed"); });
    });
    frame(sim, 1.0);
    ASSERT_TRUE(ad);
    // This format takes the reward handler with the show call instead of through an event. The
    // amount is a floating-point number, so std::to_string prints it with six decimals, as
    // 10.000000.
    ad->show([this](const Reward& r) { note("reward " + std::to_string(r.amount)); });
    runFrames(sim, 1.0, 4.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"pause", "presented", "resume", "reward 10.000000",
                                               "dismissed"}));
}

TEST_F(PrimarySdkTest, BannerShowsAtTheTopAndDestroyingTwiceIsHarmless) {
    auto banner = sim.primary().createBanner("unit/banner", AdSize::banner(), AdPosition::Top);
    banner->onLoaded.subscribe([this] { note("loaded"); });
    banner->onOpening.subscribe([this] { note("opening"); });
    banner->onClosed.subscribe([this] { note("closed"); });
    banner->load(request());
    // A requested banner takes up no screen space until its load has finished.
    EXPECT_TRUE(sim.visibleBanners().empty());
    frame(sim, 1.0);
    ASSERT_EQ(sim.visibleBanners().size(), 1u);
    const BannerState shown = sim.visibleBanners()[0];
    EXPECT_EQ(shown.size, (AdSize{320, 50}));
    // Centred across the screen and flush with the top: (1280 - 320) / 2 = 480, and y is 0.
    EXPECT_EQ(shown.origin({1280.0f, 720.0f}), eng::Vec2(480.0f, 0.0f));

    // A tap opens a full-screen page that pauses the app like an ad does, and it closes by itself
    // after 3 seconds, at 4.0.
    ASSERT_TRUE(sim.tapBanner());
    runFrames(sim, 1.0, 4.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded", "pause", "opening", "resume", "closed"}));

    banner->destroy();
    banner->destroy();
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(sim.visibleBanners().empty());
    EXPECT_FALSE(sim.tapBanner());
    const auto before = sim.records().size();
    banner->load(request());
    frame(sim, 6.0);
    // After destroy even a new load request is ignored, so it leaves no record.
    EXPECT_EQ(sim.records().size(), before);
}

TEST_F(PrimarySdkTest, DestroyDropsAPendingLoad) {
    auto banner = sim.primary().createBanner("unit/banner", AdSize::banner(), AdPosition::Bottom);
    auto inter = sim.primary().createInterstitial("unit/inter");
    int events = 0;
    banner->onLoaded.subscribe([&] { ++events; });
    inter->onLoaded.subscribe([&] { ++events; });
    banner->load(request());
    inter->load(request());
    // Destroyed between the request and its due time of 1.0. The frame at 2.0 would have raised
    // both events, so zero events means the pending loads were dropped.
    banner->destroy();
    inter->destroy();
    frame(sim, 2.0);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(sim.visibleBanners().empty());
    EXPECT_FALSE(inter->isLoaded());
}

TEST_F(PrimarySdkTest, EmptyUnitFailsToLoad) {
    // The fill rate is still 1.0, so the failure comes from the empty id and is reported as
    // InvalidUnit, not as NoFill.
    auto inter = sim.primary().createInterstitial("");
    std::optional<AdError> error;
    inter->onFailedToLoad.subscribe([&](const AdError& e) { error = e; });
    inter->load(request());
    frame(sim, 1.0);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, AdErrorCode::InvalidUnit);
    EXPECT_EQ(error->toString(), "Code 2: The ad unit id is empty.");
}

TEST_F(PrimarySdkTest, AdInspectorOpensFullScreenAndCallsBackOnClose) {
    std::vector<std::optional<AdError>> answers;
    sim.primary().openAdInspector([&](const std::optional<AdError>& e) { answers.push_back(e); });
    frame(sim, 0.0);
    ASSERT_TRUE(sim.fullScreenAd());
    EXPECT_EQ(sim.fullScreenAd()->format, "ad_inspector");
    // Asked for while the first inspector is still open, so it is refused at the next frame. That
    // is why the first answer carries an error and belongs to the second call.
    sim.primary().openAdInspector([&](const std::optional<AdError>& e) { answers.push_back(e); });
    frame(sim, 0.5);
    sim.closeFullScreenAd();
    frame(sim, 1.0);
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(answers[0]->code, AdErrorCode::AnotherAdShowing);
    // The inspector that did open answers without an error, and only after it has been closed.
    EXPECT_FALSE(answers[1]);
    // A single pair: the refused second call must not pause the app again.
    EXPECT_EQ(trace, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_TRUE(sim.records().empty()); // the inspector is no ad
}

TEST_F(PrimarySdkTest, GlobalSettingsAreKept) {
    PrimarySdk& sdk = sim.primary();
    sdk.setIosAppPauseOnBackground(true);
    // Two ids are given so that the check covers both the contents of the list and its order.
    sdk.setRequestConfiguration({ChildDirectedTreatment::Unspecified, {"SIMULATOR", "0123ABCD"}});
    EXPECT_TRUE(sdk.iosAppPauseOnBackground());
    EXPECT_EQ(sdk.requestConfiguration().testDeviceIds,
              (std::vector<std::string>{"SIMULATOR", "0123ABCD"}));
}

} // namespace
