/*
 * Checks the ad facade against the simulated networks. A table test runs four show operations
 * under each combination of network readiness and compares the screen, the flag, the log and the
 * requests with the expected row. The remaining tests cover a second facade arriving with a new
 * scene, the life of the banner, and calls by name or without controllers. They all advance
 * simulated time through the fixture's run, and what they assert depends on the loads having
 * settled first.
 */
#include "AdsFixture.h"

#include <ostream>

namespace {

using namespace ads_test;
using eng::adsdk::kEventRequest;
using eng::adsdk::kEventShow;

enum class Op { GoogleInterstitial, PalloInterstitial, GoogleRewarded, PalloRewarded };

struct FacadeCase {
    Op op;
    bool primaryReady;
    bool secondReady;
    std::string shows;    ///< format on screen afterwards, empty for none
    bool isAdShow;        ///< the facade's flag afterwards
    std::string notReady; ///< the primary's not-ready line, empty for none
    int freshRequests;    ///< primary requests that the call starts
};

std::ostream& operator<<(std::ostream& out, const FacadeCase& c) {
    // Indexed by the numeric value of Op, so the names must keep the order of the enumerators.
    // GoogleTest prints a failing row through this operator.
    const char* names[] = {"Interstitial_Google_First", "Interstitial_Pallo_First",
                           "RewardedAd_Google_First", "RewardedAd_Pallo_First"};
    return out << names[static_cast<int>(c.op)] << " primary " << c.primaryReady << " second "
               << c.secondReady;
}

class FacadeTable : public AdsFixture, public ::testing::WithParamInterface<FacadeCase> {};

TEST_P(FacadeTable, TriesTheNamedNetworkOnceThenHandsOverToTheOther) {
    const FacadeCase& c = GetParam();
    // A fill rate of 1 lets every request of that network succeed and 0 lets none. It must be set
    // before start, because the controllers begin loading there.
    sim().setFillRate(AdNetwork::Primary, c.primaryReady ? 1.0 : 0.0);
    sim().setFillRate(AdNetwork::Second, c.secondReady ? 1.0 : 0.0);
    start();
    run(3.0); // started, every format and placement loaded or failed
    // Drops the requests and lines of the startup, so the counts below cover only what the call
    // under test causes.
    sim().clearRecords();
    clearLines();

    switch (c.op) {
    case Op::GoogleInterstitial:
        facade().Interstitial_Google_First();
        break;
    case Op::PalloInterstitial:
        facade().Interstitial_Pallo_First();
        break;
    case Op::GoogleRewarded:
        facade().RewardedAd_Google_First();
        break;
    case Op::PalloRewarded:
        facade().RewardedAd_Pallo_First();
        break;
    }
    run(0.2); // whatever the call set off falls due

    EXPECT_EQ(cardFormat(), c.shows);
    int shows = 0;
    // Counts shows of both networks, so a call that showed one ad and then also tried the other
    // would give 2 and fail.
    for (auto& r : sim().records())
        shows += r.event == kEventShow;
    EXPECT_EQ(shows, c.shows.empty() ? 0 : 1);
    EXPECT_EQ(facade().isAdShow, c.isAdShow);
    int requests = 0;
    // Requests of the second network are left out; the expected number concerns the primary's
    // reloads alone.
    for (auto& r : sim().records())
        requests += r.event == kEventRequest && r.network == "primary";
    EXPECT_EQ(requests, c.freshRequests);
    // A second show while the first is on screen would be refused by the other network.
    for (auto& line : lines())
        EXPECT_EQ(line.find("OnPalloDidError"), std::string::npos) << line;
    auto written = lines();
    // The whole line has to match. For a row with an empty text the search is for an empty line,
    // and none may be found.
    const bool loggedNotReady =
        std::find(written.begin(), written.end(), c.notReady) != written.end();
    EXPECT_EQ(loggedNotReady, !c.notReady.empty());
}

const char* kInterNotReady = "Interstitial ad is not ready yet";

// The rows pair each operation with all four readiness states. The format tells which network
// served the call: "interstitial" and "rewarded" come from the primary, "video" and
// "rewarded_video" from the second. With both ready, Google first therefore expects "interstitial"
// and Pallo first expects "video".
INSTANTIATE_TEST_SUITE_P(
    EveryReadiness, FacadeTable,
    ::testing::Values(FacadeCase{Op::GoogleInterstitial, true, true, "interstitial", true, "", 0},
                      FacadeCase{Op::GoogleInterstitial, true, false, "interstitial", true, "", 0},
                      FacadeCase{Op::GoogleInterstitial, false, true, "video", true, "", 0},
                      FacadeCase{Op::GoogleInterstitial, false, false, "", false, "", 0},
                      FacadeCase{Op::PalloInterstitial, true, true, "video", true, "", 0},
                      FacadeCase{Op::PalloInterstitial, true, false, "interstitial", true, "", 0},
                      FacadeCase{Op::PalloInterstitial, false, true, "video", true, "", 0},
                      // The primary's own show finds nothing loaded: it logs and asks again.
                      FacadeCase{Op::PalloInterstitial, false, false, "", false, kInterNotReady, 1},
                      FacadeCase{Op::GoogleRewarded, true, true, "rewarded", true, "", 0},
                      FacadeCase{Op::GoogleRewarded, true, false, "rewarded", true, "", 0},
                      FacadeCase{Op::GoogleRewarded, false, true, "rewarded_video", true, "", 0},
                      FacadeCase{Op::GoogleRewarded, false, false, "", false, "", 0},
                      FacadeCase{Op::PalloRewarded, true, true, "rewarded_video", true, "", 0},
                      FacadeCase{Op::PalloRewarded, true, false, "rewarded", true, "", 0},
                      FacadeCase{Op::PalloRewarded, false, true, "rewarded_video", true, "", 0},
                      // A rewarded ad whose load failed is still shown, so the flag is set though
                      // the network refuses it.
                      FacadeCase{Op::PalloRewarded, false, false, "", true, "", 0}));

class AdManagerTest : public AdsFixture {};

TEST_F(AdManagerTest, ALaterFacadeGoesWithItsObjectAndTheFirstKeepsItsState) {
    AdsSetup setup;
    addAdsScene("First", setup, "Ads");
    addAdsScene("Second", setup, "Ads copy");
    engine.scenes().load("First");
    engine.flush();
    run(3.0);
    AdManager* first = &facade();
    eng::Handle<eng::GameObject> firstObject(&first->gameObject());
    // Set by hand as a marker: a facade replaced or reset by the second scene would no longer
    // carry it.
    first->isAdShow = true;

    engine.scenes().load("Second");
    run(3.0);

    EXPECT_EQ(AdFacade::instance.get(), first);
    EXPECT_TRUE(firstObject);
    EXPECT_TRUE(first->isAdShow);
    EXPECT_EQ(engine.find("Ads copy"), nullptr);
    // The second scene built its own pair of controllers, so a count of one shows that the copy's
    // went with its object.
    EXPECT_EQ(engine.findObjectsOfType<GoogleAdMobController>().size(), 1u);
    EXPECT_EQ(&primary().gameObject(), firstObject.get());
    EXPECT_EQ(&second().gameObject(), firstObject.get());
    // The copy's controllers never started: one interstitial was asked for, by the first.
    EXPECT_EQ(requestedUnits("interstitial").size(), 1u);
    // The survivor still works in the new scene.
    facade().Interstitial_Google_First();
    EXPECT_EQ(cardFormat(), "interstitial");
}

TEST_F(AdManagerTest, BannerShownTwiceLeavesOneAndHideBeforeAnyDoesNothing) {
    start();
    run(2.0);
    facade().Google_Hide_Banner();
    EXPECT_EQ(primary().bannerView, nullptr);
    EXPECT_TRUE(requestedUnits("banner").empty());

    facade().Google_Show_Banner();
    // Keeps hold of the first banner, because the second show puts another in bannerView and the
    // old one is still to be examined.
    auto firstBanner = primary().bannerView;
    run(1.5);
    facade().Google_Show_Banner();
    run(1.5);
    EXPECT_TRUE(firstBanner->isDestroyed());
    auto banners = sim().visibleBanners();
    // Stops the test here on a wrong count, since the next lines index the first element.
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].size, eng::adsdk::AdSize::banner());
    EXPECT_EQ(banners[0].position, eng::adsdk::AdPosition::Top);

    facade().Google_Hide_Banner();
    facade().Google_Hide_Banner(); // the handle stays; a second destroy is harmless
    EXPECT_TRUE(sim().visibleBanners().empty());
    EXPECT_NE(primary().bannerView, nullptr);
}

TEST_F(AdManagerTest, OperationsAreReachableByNameAndSkipMissingControllers) {
    start();
    run(3.0);
    // The lookup by name is the one that bound scene events depend on, so a renamed or unbound
    // operation fails here with its name in the message.
    for (const char* op :
         {"Interstitial_Google_First", "Interstitial_Pallo_First", "RewardedAd_Google_First",
          "RewardedAd_Pallo_First", "Google_Show_Banner", "Google_Hide_Banner"})
        EXPECT_NE(AdManager::staticClass().method(op), nullptr) << op;
    EXPECT_TRUE(facade().call("Interstitial_Pallo_First"));
    EXPECT_EQ(cardFormat(), "video");

    // Without controllers every operation is skipped quietly.
    run(4.0);
    // The video shown above has to be over by now: run skips the engine's frame while a
    // full-screen ad suspends the game, and the final check expects an empty screen. The frame
    // after the two destroys lets the removal take effect before the operations are called.
    engine.destroy(primary());
    engine.destroy(second());
    run(0.1);
    clearLines();
    facade().Interstitial_Google_First();
    facade().Interstitial_Pallo_First();
    facade().RewardedAd_Google_First();
    facade().RewardedAd_Pallo_First();
    facade().Google_Show_Banner();
    facade().Google_Hide_Banner();
    EXPECT_EQ(cardFormat(), "");
    // The fixture collects informational lines only, so this shows that the skipped operations
    // wrote none of those.
    EXPECT_TRUE(lines().empty());
}

} // namespace
