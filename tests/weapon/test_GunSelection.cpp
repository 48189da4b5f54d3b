#include "levelplay/AdFacade.h"
#include "levelplay/LoadingSlot.h"
#include "menus/MenuFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "weapon/GunSelection.h"

#include <string>
#include <vector>

namespace {

using menutest::MenuFixture;

// Records ad requests in call order instead of showing anything. Registering itself as the
// instance in onCreate routes the shop's requests here.
class RecordingAds : public AdFacade {
    ENG_COMPONENT(RecordingAds, AdFacade)
  public:
    void Interstitial_Google_First() override { asked.push_back("google"); }
    void Interstitial_Pallo_First() override { asked.push_back("pallo"); }
    void onCreate() override { instance = this; }
    std::vector<std::string> asked;
};

constexpr int kGuns = 3;

class GunSelectionTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        addScene(Helper::Scenes::LevelSelection);
        addScene(Helper::Scenes::GunSelection, [this](eng::Scene& s) {
            makeAudioService(s);
            ads = &make(s, "Ads").addComponent<RecordingAds>();
            auto& shop = make(s, "GunSelection").addComponent<GunSelection>();
            shop.fromBlack = &make(s, "FromBlack", false);
            shop.toBlack = &make(s, "ToBlack", false);
            for (int i = 0; i < kGuns; ++i)
                shop.guns.push_back(&make(s, "Gun" + std::to_string(i), i == 0));
            shop.prices = prices;
            shop.lockImg = &make(s, "Lock");
            shop.priceTxt = &make(s, "Price").addComponent<eng::Label>();
            shop.messageImg = &make(s, "Message", false);
            shop.nextBtn = &make(s, "Next").addComponent<eng::Button>();
            shop.previousBtn = &make(s, "Previous").addComponent<eng::Button>();
            shop.previousBtn->interactable = false; // the scene opens at gun 0
            shop.buttonClickSound = click;
        });
        addScene(Helper::Scenes::Loading);
    }

    GunSelection& shop() { return *obj("GunSelection").getComponent<GunSelection>(); }
    bool interactable(const char* button) {
        return obj(button).getComponent<eng::Button>()->interactable;
    }
    std::string priceText() { return obj("Price").getComponent<eng::Label>()->text; }
    /// Which gun models are shown, "1" per gun.
    std::string shown() {
        // Gun 0 comes first, so "010" means that only the middle gun is visible.
        std::string out;
        for (int i = 0; i < kGuns; ++i)
            out += active("Gun" + std::to_string(i)) ? '1' : '0';
        return out;
    }
    int cash() { return engine.prefs().getInt(Helper::PrefKeys::Cash, 0); }
    /// Lets the fade end open the gate and returns the scene that is then active.
    std::string finishTransition() {
        frames(5);
        // The shop must still be active after several frames, which shows that the change waits
        // for the gate and not for time.
        EXPECT_EQ(engine.scenes().activeName(), Helper::Scenes::GunSelection);
        EXPECT_TRUE(shop().call("ActivateScene"));
        frames(1);
        return engine.scenes().activeName();
    }

    // Indexed like the guns: gun 0 is free, gun 1 costs 500 and gun 2 costs 1200.
    std::vector<int> prices{0, 500, 1200};
    eng::Handle<RecordingAds> ads;
};

TEST_F(GunSelectionTest, FreshVisitOwnsTheFirstGunAndSelectsItWithoutTouchingTheCoins) {
    engine.prefs().setInt(Helper::PrefKeys::Cash, 100);
    enter(Helper::Scenes::GunSelection);
    EXPECT_EQ(engine.prefs().getInt("gun0", 0), 1);
    EXPECT_TRUE(active("FromBlack"));
    EXPECT_FALSE(shop().isLock);
    EXPECT_FALSE(active("Lock"));
    EXPECT_EQ(priceText(), "");

    ASSERT_TRUE(shop().call("Equip"));
    EXPECT_EQ(cash(), 100);
    // The fallback of -1 tells a missing key apart from a stored selection of gun 0.
    EXPECT_EQ(engine.prefs().getInt(Helper::PrefKeys::SelectedGun, -1), 0);
    EXPECT_EQ(ads->asked, std::vector<std::string>{"pallo"});
    EXPECT_EQ(LoadingSlot::Scene, Helper::Scenes::Levels);
    EXPECT_TRUE(active("ToBlack"));
    EXPECT_EQ(finishTransition(), Helper::Scenes::Loading);
}

TEST_F(GunSelectionTest, APurchaseNeedsMoreCoinsThanThePrice) {
    struct Case {
        int coins;
        bool bought;
        int cashAfter;
    };
    for (Case c : {Case{500, false, 500}, Case{501, true, 1}}) {
        SCOPED_TRACE(c.coins);
        engine.prefs().deleteAll();
        engine.prefs().setInt(Helper::PrefKeys::Cash, c.coins);
        enter(Helper::Scenes::GunSelection);
        shop().Next();
        EXPECT_TRUE(shop().isLock);
        EXPECT_TRUE(active("Lock"));
        EXPECT_EQ(priceText(), "500");

        const int before = clicks();
        ASSERT_TRUE(shop().call("Equip"));
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(cash(), c.cashAfter);
        EXPECT_EQ(engine.prefs().getInt("gun1", 0), c.bought ? 1 : 0);
        EXPECT_EQ(active("Message"), !c.bought);
        EXPECT_EQ(active("ToBlack"), c.bought);
        EXPECT_EQ(ads->asked.size(), c.bought ? 1u : 0u);
        if (!c.bought) {
            EXPECT_FALSE(engine.prefs().hasKey(Helper::PrefKeys::SelectedGun));
            continue;
        }
        EXPECT_EQ(engine.prefs().getInt(Helper::PrefKeys::SelectedGun, -1), 1);
        EXPECT_FALSE(active("Lock"));
        EXPECT_EQ(priceText(), "");
        EXPECT_EQ(finishTransition(), Helper::Scenes::Loading);

        // The next visit opens at gun 0 and shows gun 1 as owned once paged to.
        enter(Helper::Scenes::GunSelection);
        EXPECT_EQ(shop().index, 0);
        shop().Next();
        EXPECT_FALSE(shop().isLock);
        EXPECT_EQ(priceText(), "");
    }
}

TEST_F(GunSelectionTest, PagingSetsTheButtonStatesAtBothEnds) {
    enter(Helper::Scenes::GunSelection);
    ASSERT_TRUE(shop().call("Next"));
    EXPECT_EQ(shown(), "010");
    EXPECT_TRUE(interactable("Next"));
    EXPECT_TRUE(interactable("Previous"));
    ASSERT_TRUE(shop().call("Next"));
    EXPECT_EQ(shown(), "001");
    EXPECT_EQ(priceText(), "1200");
    EXPECT_FALSE(interactable("Next"));

    ASSERT_TRUE(shop().call("Previous"));
    EXPECT_EQ(shown(), "010");
    EXPECT_TRUE(interactable("Next"));
    ASSERT_TRUE(shop().call("Previous"));
    EXPECT_EQ(shown(), "100");
    EXPECT_FALSE(interactable("Previous"));
    EXPECT_EQ(clicks(), 4);
}

// Starts at gun 0 for Previous and at gun 2 for Next, where a step would leave the list.
TEST_F(GunSelectionTest, PagingPastEitherEndIsIgnoredWithOneLine) {
    struct Case {
        const char* operation;
        int start;
    };
    for (Case c : {Case{"Previous", 0}, Case{"Next", kGuns - 1}}) {
        SCOPED_TRACE(c.operation);
        enter(Helper::Scenes::GunSelection);
        for (int i = 0; i < c.start; ++i)
            shop().Next();
        const std::string before = shown();
        const int clicked = clicks();
        // Capturing starts after the paging above, so the single line belongs to the refused step.
        eng::LogCapture log;
        // This calls the shop directly rather than through the button, so the shop's own range
        // check is what gets tested. The call still returns true when the step is ignored.
        ASSERT_TRUE(shop().call(c.operation));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(shop().index, c.start);
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(clicks(), clicked);
    }
}

TEST_F(GunSelectionTest, BackReturnsToTheLevelSelectionWithoutWritingAnything) {
    engine.prefs().setInt(Helper::PrefKeys::Cash, 5000);
    enter(Helper::Scenes::GunSelection);
    shop().Next(); // on a gun the player could buy
    // Taken after entering, because entry itself stores gun 0 as owned.
    const auto stored = engine.prefs().entries();
    ASSERT_TRUE(shop().call("Back"));
    EXPECT_TRUE(active("ToBlack"));
    EXPECT_EQ(finishTransition(), Helper::Scenes::LevelSelection);
    EXPECT_EQ(engine.prefs().entries(), stored);
    // Back goes straight to the level selection, so the slot used with the loading scene stays
    // untouched.
    EXPECT_TRUE(LoadingSlot::Scene.empty());
}

TEST_F(GunSelectionTest, AGunBeyondAShortPriceListShowsItsLockAndCannotBeBought) {
    // Three guns but two prices leave index 2 without one. With 5000 coins, lack of money cannot
    // be what stops the purchase.
    prices = {0, 500};
    engine.prefs().setInt(Helper::PrefKeys::Cash, 5000);
    eng::LogCapture log;
    enter(Helper::Scenes::GunSelection);
    EXPECT_EQ(log.count("prices"), 1);
    shop().Next();
    shop().Next();
    EXPECT_TRUE(active("Lock"));
    EXPECT_EQ(priceText(), "");

    // Drops the message logged on entry, so only the line from the refused purchase is counted.
    log.clear();
    shop().Equip();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(cash(), 5000);
    EXPECT_FALSE(engine.prefs().hasKey("gun2"));
    EXPECT_FALSE(active("ToBlack"));
    // The message belongs to a lack of coins, so a gun without a price must not raise it.
    EXPECT_FALSE(active("Message"));
}

} // namespace
