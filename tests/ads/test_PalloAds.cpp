/*
 * Checks the second network's controller in two ways: by raising its notifications directly and
 * comparing the log lines written, and by asking it to show ads while watching the card on screen
 * and the facade's isAdShow flag. The first test drives one table through both debug settings on a
 * single started game. The second follows a scene from before the network has started until a
 * video is showing, so its steps depend on their order.
 */
#include "AdsFixture.h"

namespace {

using namespace ads_test;
using eng::adsdk::ShowResult;

class PalloAdsTest : public AdsFixture {};

struct Notice {
    std::function<void(PalloAds&)> raise;
    std::string line; ///< written with debug on; empty for none
};

TEST_F(PalloAdsTest, NotificationsLogOnlyTheRewardedOutcomesAndOnlyWithDebug) {
    // Any ready placement other than the rewarded one is expected to log the video line, even an
    // unknown name, whereas a finish logs only for the rewarded placement.
    const std::vector<Notice> notices = {
        {[](PalloAds& p) { p.onPlacementReady("Rewarded_Android"); }, "Pallo : RewardedAd Loaded."},
        {[](PalloAds& p) { p.onPlacementReady("Interstitial_Android"); },
         "Pallo : VideoAd Loaded."},
        {[](PalloAds& p) { p.onPlacementReady("Banner_Elsewhere"); }, "Pallo : VideoAd Loaded."},
        {[](PalloAds& p) { p.onError("no fill"); }, "OnPalloDidError : no fill"},
        {[](PalloAds& p) { p.onPlacementStarted("Interstitial_Android"); }, "PalloAdDidStart ...."},
        {[](PalloAds& p) { p.onPlacementFinished("Rewarded_Android", ShowResult::Failed); },
         "Pallo :  Ad did not finish due to an error."},
        {[](PalloAds& p) { p.onPlacementFinished("Rewarded_Android", ShowResult::Skipped); },
         "Pallo : Player skip the ad."},
        {[](PalloAds& p) { p.onPlacementFinished("Rewarded_Android", ShowResult::Finished); },
         "Pallo : player is rewarded."},
        {[](PalloAds& p) { p.onPlacementFinished("Rewarded_Android", static_cast<ShowResult>(3)); },
         ""},
        {[](PalloAds& p) { p.onPlacementFinished("Interstitial_Android", ShowResult::Finished); },
         ""},
        {[](PalloAds& p) { p.onPlacementFinished("Interstitial_Android", ShowResult::Failed); },
         ""},
        {[](PalloAds& p) { p.onPlacementFinished("Unknown_Placement", ShowResult::Finished); }, ""},
    };
    start();
    for (bool debug : {true, false}) {
        second().debug = debug;
        for (std::size_t i = 0; i < notices.size(); ++i) {
            // Drops the start-up lines and those of the previous notice, so the comparison sees
            // one notice alone.
            clearLines();
            notices[i].raise(second());
            std::vector<std::string> expected;
            // With debug on, notice 4 expects its single start line and notice 8 none; with debug
            // off both expect an empty list.
            if (debug && !notices[i].line.empty()) expected.push_back(notices[i].line);
            EXPECT_EQ(lines(), expected) << "notice " << i << " debug " << debug;
        }
    }
}

TEST_F(PalloAdsTest, ShowsOnlyReadyPlacementsAndMarksTheFacade) {
    AdsSetup setup;
    setup.more = [](GoogleAdMobController&, PalloAds& p) { p.rewardVideoPlacement = "Bonus"; };
    addAdsScene("Ads", setup);
    engine.scenes().load("Ads");
    // Completes the scene load without running any time, which keeps the network unstarted for the
    // checks below.
    engine.flush();
    // Before the network has started nothing is ready.
    second().ShowVideoAd();
    EXPECT_EQ(cardFormat(), "");
    EXPECT_FALSE(facade().isAdShow);

    run(1.5);
    EXPECT_TRUE(sim().second().isInitialized());
    EXPECT_TRUE(sim().second().testMode());
    EXPECT_TRUE(second().isloadedVideoAd());
    // The scene named a placement the game's account does not have: never ready.
    EXPECT_FALSE(second().isloadedRewardedAd());
    second().ShowRewardedAd();
    EXPECT_EQ(cardFormat(), "");
    EXPECT_FALSE(facade().isAdShow);

    // Comes last because a card left on screen would spoil the empty-card checks above.
    EXPECT_TRUE(second().call("ShowVideoAd"));
    EXPECT_EQ(cardFormat(), "video");
    EXPECT_TRUE(facade().isAdShow);
}

} // namespace
