/*
 * Drives a simulated ad network through its SDK interface and compares the exact sequence of
 * notifications a listener receives. Time is passed in by hand: frame() is given a point on the
 * clock, so loads, shows and retries happen when the test says so. The fixture's recorder also
 * gets the simulation's pause and resume calls, which puts both sources into one ordered list. The
 * tests read that list, the readiness of the placements and the simulation's event records.
 */
#include "SimFrames.h"
#include "platform/adsdk/AdSimulation.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace eng::adsdk;
using adsdk_test::frame;
using adsdk_test::runFrames;

constexpr const char* kVideo = "Interstitial_Android";
constexpr const char* kRewardedVideo = "Rewarded_Android";

// Writes every notification as one line; all of them must come on the main thread.
class Recorder : public SecondSdkListener {
  public:
    void onPlacementReady(const std::string& id) override { add("ready " + id); }
    void onError(const std::string& message) override { add("error " + message); }
    void onPlacementStarted(const std::string& id) override { add("started " + id); }
    void onPlacementFinished(const std::string& id, ShowResult result) override {
        add("finished " + id + " " + std::to_string(static_cast<int>(result)));
    }
    // Listener callbacks and the pause handler both end up here, so their relative order is kept.
    // A call from another thread fails the test but is still recorded, because the check is not a
    // fatal one.
    void add(std::string line) {
        EXPECT_EQ(std::this_thread::get_id(), main_);
        lines.push_back(std::move(line));
    }
    std::vector<std::string> lines;

  private:
    // Taken at construction, so a recorder has to be created on the thread that runs the frames.
    std::thread::id main_ = std::this_thread::get_id();
};

class SecondSdkTest : public ::testing::Test {
  protected:
    SecondSdkTest() {
        sim.second().addListener(&listener);
        sim.setPauseHandler([this](bool paused) { listener.add(paused ? "pause" : "resume"); });
    }
    // Unhooks the listener while both members still exist; listener is declared after sim and is
    // therefore destroyed first.
    ~SecondSdkTest() override { sim.second().removeListener(&listener); }

    AdSimulation sim;
    Recorder listener;
};

TEST_F(SecondSdkTest, PlacementsLoadAfterInitializeAndShowsEndWithTheirResult) {
    SecondSdk& sdk = sim.second();
    EXPECT_FALSE(sdk.isReady(kVideo));
    sdk.initialize("1234567", true);
    EXPECT_TRUE(sdk.testMode());
    frame(sim, 0.5);
    EXPECT_FALSE(sdk.isReady(kVideo));
    frame(sim, 1.0);
    EXPECT_TRUE(sdk.isReady(kVideo));
    EXPECT_TRUE(sdk.isReady(kRewardedVideo));
    EXPECT_EQ(listener.lines,
              (std::vector<std::string>{"ready Interstitial_Android", "ready Rewarded_Android"}));

    // Watched to the end, then closed early.
    listener.lines.clear();
    sdk.show(kRewardedVideo);
    EXPECT_FALSE(sdk.isReady(kRewardedVideo));
    ASSERT_TRUE(sim.fullScreenAd());
    EXPECT_EQ(sim.fullScreenAd()->network, "second");
    EXPECT_EQ(sim.fullScreenAd()->format, "rewarded_video");
    runFrames(sim, 1.0, 4.0);
    sdk.show(kVideo);
    frame(sim, 4.5);
    sim.closeFullScreenAd();
    frame(sim, 5.0);
    // Each pause precedes its start and each resume precedes its finish. The trailing number is
    // the ShowResult as an int: 2 for the ad that ran to its end, 1 for the one closed early. The
    // rewarded placement becomes ready again while the interstitial is still up.
    EXPECT_EQ(listener.lines,
              (std::vector<std::string>{"pause", "started Rewarded_Android", "resume",
                                        "finished Rewarded_Android 2", "pause",
                                        "started Interstitial_Android", "ready Rewarded_Android",
                                        "resume", "finished Interstitial_Android 1"}));
    // Each shown placement loads its next ad by itself.
    frame(sim, 5.0 + sim.latency());
    EXPECT_TRUE(sdk.isReady(kVideo));
    EXPECT_TRUE(sdk.isReady(kRewardedVideo));
}

TEST_F(SecondSdkTest, ShowsThatCannotHappenReportErrors) {
    SecondSdk& sdk = sim.second();
    sdk.show(kVideo); // before initialize
    frame(sim, 0.0);
    sdk.initialize("1234567", false);
    sdk.show(kVideo); // initialized, still loading
    // An unknown placement yields just an error, whereas a known one that cannot be shown also
    // finishes with result 0.
    sdk.show("Banner_Android");
    frame(sim, 0.1);
    EXPECT_EQ(
        listener.lines,
        (std::vector<std::string>{
            "error Placement 'Interstitial_Android' not shown: not initialized.",
            "finished Interstitial_Android 0",
            "error Placement 'Interstitial_Android' not shown: not ready.",
            "finished Interstitial_Android 0", "error Placement 'Banner_Android' not found."}));
    EXPECT_FALSE(sim.suspendsGame());
}

TEST_F(SecondSdkTest, EmptyGameIdIsRefused) {
    sim.second().initialize("", false);
    frame(sim, 2.0);
    EXPECT_FALSE(sim.second().isInitialized());
    EXPECT_EQ(listener.lines,
              (std::vector<std::string>{"error Initialization failed: empty game id."}));
    EXPECT_TRUE(sim.records().empty());
}

TEST_F(SecondSdkTest, FailedLoadsAreReportedAndRetried) {
    sim.setFillRate(AdNetwork::Second, 0.0);
    sim.second().initialize("1234567", false);
    frame(sim, 1.0);
    EXPECT_EQ(listener.lines.size(), 2u);
    EXPECT_EQ(listener.lines[0], "error Placement 'Interstitial_Android' failed to load: no fill.");
    sim.setFillRate(AdNetwork::Second, 1.0);
    // The wait counts from 1.0, the frame in which the failures were reported.
    const double retry = 1.0 + SecondSdk::kRetrySeconds;
    frame(sim, retry - 0.1);
    EXPECT_FALSE(sim.second().isReady(kVideo));
    // Two frames are needed: the one at retry sends the request, and the ad arrives once the
    // latency has passed.
    frame(sim, retry);
    frame(sim, retry + sim.latency());
    EXPECT_TRUE(sim.second().isReady(kVideo));
    const auto records = sim.records();
    ASSERT_GE(records.size(), 8u);
    // Index 4 is the first request of the second round, so the four records before it belong to
    // the failed first round.
    EXPECT_EQ(records[4], (AdEventRecord{"second", "video", kVideo, "request", retry}));
}

TEST_F(SecondSdkTest, RemovedListenerHearsNothing) {
    Recorder other;
    sim.second().addListener(&other);
    sim.second().addListener(&other); // once only
    sim.second().initialize("1234567", false);
    frame(sim, 1.0);
    // One ready line per placement; a listener registered twice would have heard 4.
    EXPECT_EQ(other.lines.size(), 2u);
    sim.second().removeListener(&other);
    sim.second().show(kVideo);
    runFrames(sim, 1.0, 4.0);
    EXPECT_EQ(other.lines.size(), 2u);
}

} // namespace
