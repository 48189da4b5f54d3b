// The gun shop scene as the game builds it: it runs clean, its buttons reach real operations,
// its five models line up with the five prices and the rig's rifles, and choosing a gun goes
// on through the loading screen.

#include "ContentFixture.h"
#include "content/scenes/RifleTable.h"
#include "levelplay/Helper.h"
#include "levelplay/Palette.h"
#include "menus/ShopReadout.h"
#include "platform/core/Log.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "weapon/GunSelection.h"

#include <algorithm>
#include <set>
#include <string>

namespace contenttest {
namespace {

constexpr const char* kShop = "3.GunSelection";

class GunShopScene : public ContentFixture {
  protected:
    // Valid only after the shop has been entered; the reference belongs to the loaded scene and
    // must not be kept past a scene change.
    GunSelection& shop() {
        eng::GameObject* o = object("GunSelection");
        EXPECT_NE(o, nullptr);
        return *o->getComponent<GunSelection>();
    }
    std::string text(const std::string& label) {
        return object(label)->getComponent<eng::Label>()->text;
    }
    std::string equipCaption() {
        return object("GunEquipButton")->child("Caption")->getComponent<eng::Label>()->text;
    }
};

TEST_F(GunShopScene, BuildsAndRunsTenSecondsWithoutWarnings) {
    // Starts before the scene is entered, so warnings logged while it is being built are caught as
    // well as those from the frames.
    eng::LogCapture log;
    enter(kShop);
    ASSERT_EQ(engine.scenes().activeName(), kShop);
    run(600);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
}

TEST_F(GunShopScene, EveryNamedButtonCallsAnOperationItsTargetHas) {
    const struct {
        const char* button;
        const char* operation;
    } bindings[] = {{"GunNextButton", "Next"},
                    {"GunPreviousButton", "Previous"},
                    {"GunEquipButton", "Equip"},
                    {"GunBackButton", "Back"},
                    {"MessageCloseButton", "Close"}};
    enter(kShop);
    for (const auto& b : bindings) {
        SCOPED_TRACE(b.button);
        eng::Button* found = button(b.button);
        ASSERT_NE(found, nullptr);
        // Exactly one call per button: a second binding would run two operations on one click.
        ASSERT_EQ(found->onClick.size(), 1u);
        const eng::UiCall& call = found->onClick.front();
        EXPECT_EQ(call.operation, b.operation);
        ASSERT_TRUE(call.target);
        // Counts the target's components that have the operation. The call names only an object
        // and an operation, so exactly one taker leaves no doubt about which component is meant.
        int takers = 0;
        for (const auto& c : call.target->components())
            if (const eng::MethodEntry* m = c->classInfo().method(call.operation)) {
                ++takers;
                // These buttons pass no argument, so the method must be one that takes none.
                EXPECT_EQ(m->argType, eng::ArgType::None);
            }
        EXPECT_EQ(takers, 1);
    }
}

TEST_F(GunShopScene, FiveModelsLineUpWithFivePricesAndTheRiflesOfTheRig) {
    enter(kShop);
    run(1);
    const GunSelection& s = shop();
    const auto& specs = content::rifleTable();
    ASSERT_EQ(s.guns.size(), 5u);
    ASSERT_EQ(s.prices.size(), s.guns.size());
    ASSERT_EQ(specs.size(), s.guns.size());
    std::set<const eng::Mesh*> bodies;
    for (std::size_t i = 0; i < s.guns.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(s.guns[i]);
        // Only the first gun is active on opening. The mesh search below therefore passes true, to
        // find the models of the inactive guns as well.
        EXPECT_EQ(s.guns[i]->activeSelf(), i == 0);
        EXPECT_EQ(s.prices[i], specs[i].price);
        // Each gun shows its own rifle model.
        const auto* body = s.guns[i]->getComponentInChildren<eng::MeshRenderer>(true);
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(body->mesh);
        // insert reports false for a pointer already in the set, so two guns sharing one mesh
        // object fail here. Addresses are compared, not shapes.
        EXPECT_TRUE(bodies.insert(body->mesh.get()).second);
        // Prices must rise strictly. With the first one at 0, checked after the loop, every later
        // gun costs something.
        if (i > 0) {
            EXPECT_GT(s.prices[i], s.prices[i - 1]);
        }
    }
    EXPECT_EQ(s.prices.front(), 0);
}

// Lowest corner (world y) of every mesh drawn under `o`, vertex by vertex.
float lowestPoint(const eng::GameObject& o) {
    float lowest = 1e9f;
    for (const auto* r : o.getComponentsInChildren<eng::MeshRenderer>(true)) {
        const eng::Mat4 m = r->transform().localToWorld();
        for (const eng::MeshVertex& v : r->drawnMesh().vertices())
            lowest = std::min(lowest, (m * eng::Vec4(v.position, 1.0f)).y);
    }
    return lowest;
}

// Every rifle on show sits on the plinth: not floating over it, not sunk into it.
TEST_F(GunShopScene, EveryRifleRestsOnThePlinth) {
    enter(kShop);
    run(1);
    const eng::GameObject* plinth = object("Plinth");
    ASSERT_NE(plinth, nullptr);
    const auto* look = plinth->getComponent<eng::MeshRenderer>();
    float top = -1e9f;
    for (const eng::MeshVertex& v : look->drawnMesh().vertices())
        top = std::max(top, (plinth->transform().localToWorld() * eng::Vec4(v.position, 1.0f)).y);
    for (const auto& gun : shop().guns) {
        SCOPED_TRACE(gun->name());
        EXPECT_NEAR(lowestPoint(*gun), top, 0.01f);
    }
}

TEST_F(GunShopScene, PagingOpensAtTheFirstGunAndWalksToTheLastWithItsTexts) {
    enter(kShop);
    run(1);
    GunSelection& s = shop();
    EXPECT_FALSE(button("GunPreviousButton")->interactable);
    EXPECT_TRUE(button("GunNextButton")->interactable);
    EXPECT_FALSE(object("LockImage")->activeSelf());
    EXPECT_EQ(equipCaption(), "SELECT");

    const auto& specs = content::rifleTable();
    for (std::size_t i = 1; i < specs.size(); ++i) {
        SCOPED_TRACE(i);
        click("GunNextButton");
        run(1);
        for (std::size_t j = 0; j < s.guns.size(); ++j)
            EXPECT_EQ(s.guns[j]->activeSelf(), j == i);
        EXPECT_EQ(text("GunName"), specs[i].name);
        EXPECT_EQ(text("PriceText"), std::to_string(specs[i].price)); // the coin icon beside it
        EXPECT_TRUE(object("LockImage")->activeSelf());
        EXPECT_EQ(equipCaption(), "BUY");
    }
    EXPECT_FALSE(button("GunNextButton")->interactable);
    EXPECT_TRUE(button("GunPreviousButton")->interactable);
}

TEST_F(GunShopScene, ShortOfCoinsTheMessageShowsAndItsButtonClosesIt) {
    engine.prefs().setInt(Helper::PrefKeys::Cash, content::rifleTable()[1].price);
    enter(kShop);
    run(1);
    EXPECT_EQ(text("CoinText"), std::to_string(content::rifleTable()[1].price));
    ASSERT_FALSE(object("MessagePanel")->activeSelf());
    click("GunNextButton");
    run(1);
    // Exactly the price does not buy it: the button fades and the price turns red.
    EXPECT_FLOAT_EQ(button("GunEquipButton")->groupAlpha, menus::ShopReadout::kUnaffordableAlpha);
    EXPECT_NE(object("PriceText")->getComponent<eng::Label>()->color, Palette::kAmber);
    click("GunEquipButton");
    ASSERT_TRUE(object("MessagePanel")->activeSelf());
    click("MessageCloseButton");
    EXPECT_FALSE(object("MessagePanel")->activeSelf());
    run(60);
    EXPECT_EQ(engine.scenes().activeName(), kShop) << "a refused purchase stays in the shop";
    engine.prefs().setInt(Helper::PrefKeys::Cash, content::rifleTable()[1].price + 1);
    run(1);
    EXPECT_FLOAT_EQ(button("GunEquipButton")->groupAlpha, 1.0f);
    EXPECT_EQ(object("PriceText")->getComponent<eng::Label>()->color, Palette::kAmber);
}

TEST_F(GunShopScene, EquipOnAFreshStoreChoosesTheFirstGunThroughTheLoadingScreen) {
    enter(kShop);
    run(1);
    click("GunEquipButton");
    EXPECT_EQ(engine.prefs().getInt("gun0", 0), 1);
    // Gun 0 equals a common default, so the key's presence is checked on its own and the read
    // below falls back to -1. A value never written cannot pass for the first gun.
    EXPECT_TRUE(engine.prefs().hasKey(Helper::PrefKeys::SelectedGun));
    EXPECT_EQ(engine.prefs().getInt(Helper::PrefKeys::SelectedGun, -1), 0);
    // The slot holds the final destination while the scene actually entered next is the loading
    // screen. The helper below returns -1 if that does not come within 60 frames, so any count
    // from 0 up passes.
    EXPECT_EQ(LoadingSlot::Scene, Helper::Scenes::Levels);
    EXPECT_GE(framesUntilScene(Helper::Scenes::Loading, 60), 0);
}

} // namespace
} // namespace contenttest
