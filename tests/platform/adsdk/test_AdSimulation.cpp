#include "SimFrames.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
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

TEST(AdSimulationRecords, EveryRequestLoadShowAndCloseIsRecordedWithNetworkFormatUnitAndTime) {
    AdSimulation sim;
    // Affects the primary network alone: its interstitial must fail while the second network's
    // video still loads in the same frame.
    sim.setFillRate(AdNetwork::Primary, 0.0);
    sim.second().setPlacements({{"video", false}});
    auto inter = sim.primary().createInterstitial("unit/inter");
    inter->load(request());
    sim.second().initialize("1234567", false);
    frame(sim, 1.0);
    sim.second().show("video");
    // The show began at 1.0 and lasts the default 3 seconds, so it closes at 4.0. The second
    // network then asks for its placement again by itself, which gives the last record.
    runFrames(sim, 1.5, 4.0, 0.5);

    const std::vector<AdEventRecord> expected{
        {"primary", "interstitial", "unit/inter", "request", 0.0},
        {"second", "video", "video", "request", 0.0},
        {"primary", "interstitial", "unit/inter", "failed", 1.0},
        {"second", "video", "video", "loaded", 1.0},
        {"second", "video", "video", "show", 1.0},
        {"second", "video", "video", "closed", 4.0},
        {"second", "video", "video", "request", 4.0},
    };
    EXPECT_EQ(sim.records(), expected);
    sim.clearRecords();
    EXPECT_TRUE(sim.records().empty());
}

// A short scripted session: interstitials re-requested on every close and failure, as a game
// does, the second network's placements shown whenever ready.
std::vector<AdEventRecord> session(std::uint64_t seed) {
    AdSimulation sim;
    sim.setSeed(seed);
    sim.setFillRate(0.5);
    sim.setLatency(0.5);
    sim.setShowDuration(1.0);
    std::shared_ptr<InterstitialAd> inter;
    // Each round needs a new ad because one is used up by its show. The ad events post the next
    // round to the executor, so inter is replaced on the host thread in a later frame and not
    // inside a callback of the ad being replaced.
    std::function<void()> request_ = [&] {
        inter = sim.primary().createInterstitial("unit/inter");
        inter->onClosed.subscribe([&] { sim.primary().executor().post(request_); });
        inter->onFailedToLoad.subscribe(
            [&](const AdError&) { sim.primary().executor().post(request_); });
        inter->load(request());
    };
    request_();
    sim.second().initialize("1234567", false);
    // Ten seconds at 60 frames each. Shows are tried between the two ticks, where game code would
    // run, and only while no ad suspends the game: every 0.5 seconds for the interstitial, every
    // 0.75 for the placement.
    for (int i = 0; i <= 600; ++i) {
        const double t = i / 60.0;
        sim.beginFrame(t);
        if (!sim.suspendsGame()) {
            if (i % 30 == 0 && inter->isLoaded()) inter->show();
            if (i % 45 == 0 && sim.second().isReady("Rewarded_Android"))
                sim.second().show("Rewarded_Android");
        }
        sim.endFrame(t);
    }
    return sim.records();
}

TEST(AdSimulationRecords, ASeededRunRepeatsExactly) {
    const auto first = session(7);
    // Guards the comparison below: two almost empty sessions would be equal without proving
    // anything.
    EXPECT_GT(first.size(), 20u);
    EXPECT_EQ(session(7), first);
    EXPECT_NE(session(8), first);
}

TEST(AdSimulationSettings, BadValuesAreLoggedAndClamped) {
    AdSimulation sim;
    eng::LogCapture log;
    sim.setFillRate(1.5);
    sim.setLatency(-1.0);
    // NaN fails every comparison, so it needs its own handling; like the negative latency it ends
    // at 0.
    sim.setShowDuration(std::numeric_limits<double>::quiet_NaN());
    // The setter without a network applies to both, so reading one of them back is enough to see
    // 1.5 cut to 1.0.
    EXPECT_EQ(sim.fillRate(AdNetwork::Second), 1.0);
    EXPECT_EQ(sim.latency(), 0.0);
    EXPECT_EQ(sim.showDuration(), 0.0);
    EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 3);
}

TEST(AdSimulationTicks, TickingFromInsideACallbackIsRefused) {
    AdSimulation sim;
    eng::LogCapture log;
    auto inter = sim.primary().createInterstitial("unit/inter");
    int loaded = 0;
    inter->onLoaded.subscribe([&] {
        ++loaded;
        // A tick from within a tick would move the clock while events are still being raised. It
        // is refused and logged, and the host time stays at 1.0.
        sim.endFrame(5.0);
    });
    inter->load(request());
    frame(sim, 1.0);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(sim.hostTime(), 1.0);
    EXPECT_EQ(log.count("not from an ad callback"), 1);
}

TEST(AdSimulationTicks, AutoCloseOffLeavesTheCardForTheHostAndStillCountsItWatched) {
    AdSimulation sim;
    sim.setAutoClose(false);
    auto rewarded = sim.primary().createRewarded("unit/rewarded");
    bool earned = false;
    rewarded->onUserEarnedReward.subscribe([&](const Reward&) { earned = true; });
    rewarded->load(request());
    frame(sim, 1.0);
    rewarded->show();
    frame(sim, 10.0);
    ASSERT_TRUE(sim.fullScreenAd());
    // Nine seconds have passed, more than the default show of 3. The countdown stops at 0 and the
    // card stays up until the host closes it, which still counts as watched.
    EXPECT_EQ(sim.fullScreenAd()->secondsLeft, 0.0);
    sim.closeFullScreenAd();
    frame(sim, 10.5);
    EXPECT_FALSE(sim.suspendsGame());
    EXPECT_TRUE(earned);
}

class PauseCount : public eng::Component {
    ENG_COMPONENT(PauseCount, eng::Component)
  public:
    void onAppPause(bool paused) override { (paused ? pauses : resumes) += 1; }
    int pauses = 0, resumes = 0;
};

TEST(AdSimulationService, EachEngineHasItsOwnWhosePauseNoticesReachThatEngine) {
    eng::Engine first, second;
    EXPECT_EQ(AdSimulation::find(first), nullptr);
    AdSimulation& ads = AdSimulation::of(first);
    EXPECT_EQ(&AdSimulation::of(first), &ads);
    EXPECT_EQ(AdSimulation::find(first), &ads);
    EXPECT_NE(&AdSimulation::of(second), &ads);

    first.scenes().addScene(
        "s", [](eng::Scene& scene) { scene.createObject("o").addComponent<PauseCount>(); });
    first.scenes().load("s");
    first.flush();
    ads.setShowDuration(1.0);
    auto inter = ads.primary().createInterstitial("unit/inter");
    inter->load(request());
    frame(ads, 1.0);
    inter->show();
    runFrames(ads, 1.0, 3.0, 0.5);
    auto* count = first.findObjectOfType<PauseCount>();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->pauses, 1);
    EXPECT_EQ(count->resumes, 1);
}

// A browser has no threads: its lane keeps the callbacks for the event loop to run later.
class PostingLane : public CallbackLane {
  public:
    void run(std::function<void()> job) override { queue.push_back(std::move(job)); }
    bool insideJob() const override { return inside; }
    std::thread::id threadId() const override { return std::this_thread::get_id(); }
    void drain() {
        inside = true;
        for (std::size_t i = 0; i < queue.size(); ++i)
            queue[i]();
        queue.clear();
        inside = false;
    }
    std::vector<std::function<void()>> queue;
    bool inside = false;
};

TEST(AdSimulationTicks, APostingLaneRaisesCallbacksAfterTheTickAndTheirPostsRunInTheSameFrame) {
    AdSimulation sim;
    auto owned = std::make_unique<PostingLane>();
    PostingLane& lane = *owned;
    sim.setCallbackLane(std::move(owned));
    std::vector<std::string> trace;
    auto inter = sim.primary().createInterstitial("unit/inter");
    inter->onLoaded.subscribe([&] {
        trace.push_back("loaded");
        sim.primary().executor().post([&] { trace.push_back("posted"); });
        EXPECT_FALSE(sim.deliverDue(9.0)); // no ticks from inside a callback, posted or not
    });
    inter->load(request());

    eng::LogCapture log;
    ASSERT_TRUE(sim.deliverDue(1.0));
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(lane.queue.size(), 1u);
    lane.drain();
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded"}));
    sim.runPosted();
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded", "posted"}));
    EXPECT_EQ(sim.hostTime(), 1.0);
    EXPECT_EQ(log.count("not from an ad callback"), 1);
}

TEST(AdSimulationInstance, AdsOutlivingTheSimulationDoNothing) {
    std::shared_ptr<InterstitialAd> inter;
    std::shared_ptr<BannerAd> banner;
    {
        AdSimulation sim;
        inter = sim.primary().createInterstitial("unit/inter");
        banner = sim.primary().createBanner("unit/banner", AdSize::banner(), AdPosition::Top);
        inter->load(request());
        banner->load(request());
    }
    // The shared pointers keep the ad objects alive after their simulation is gone. Every call on
    // them must then return without effect, and the loads requested inside the block must not show
    // up as finished.
    inter->load(request());
    inter->show();
    banner->destroy();
    EXPECT_FALSE(inter->isLoaded());
    EXPECT_FALSE(banner->isVisible());
}

} // namespace
