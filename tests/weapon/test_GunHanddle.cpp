#include "RifleClips.h"
#include "levelplay/Links.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class GunHanddleTest : public weapontest::RifleFixture {
  protected:
    /// Index of the one active rifle; -1 for none, -2 for several.
    int carried() const {
        // A rifle counts only if its object is active and its own Active flag is set. Once two are
        // found the result stays -2, however many follow.
        int found = -1;
        for (std::size_t i = 0; i < guns.size(); ++i)
            if (guns[i]->gameObject().activeSelf() && guns[i]->Active)
                found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }
    void buildThree() {
        weapontest::RigOptions options;
        options.rifles = 3;
        build(options);
    }
};

TEST_F(GunHanddleTest, StartCarriesTheStoredGunAndGivesEveryRifleTheViewCamera) {
    struct Case {
        int stored;
        int carried;
        int warnings;
    };
    // A stored gun this level has no rifle for falls back to the first, with one warning.
    for (Case c : {Case{0, 0, 0}, Case{2, 2, 0}, Case{3, 0, 1}, Case{5, 0, 1}, Case{-1, 0, 1}}) {
        SCOPED_TRACE(c.stored);
        // With three rifles 2 is the last valid index, so 3 tests the first one past the end and
        // -1 the other side.
        engine.prefs().setInt("gun", c.stored);
        eng::LogCapture log;
        buildThree();
        EXPECT_EQ(log.count("stored gun " + std::to_string(c.stored)), c.warnings);
        // The same count as above, so the handler logs nothing besides that one warning.
        EXPECT_EQ(log.count("GunHanddle"), c.warnings);
        EXPECT_EQ(carried(), c.carried);
        EXPECT_EQ(handler->CurrentGun.get(), guns[c.carried]);
        EXPECT_EQ(handler->GunIndex, c.carried);
        EXPECT_EQ(engine.prefs().getInt("gun", 0), c.stored); // the shop's choice stays stored
        for (Gun* g : guns) {
            EXPECT_EQ(g->NormalCamera.get(), view);
            EXPECT_FLOAT_EQ(g->fovTemp, 60.0f);
        }
    }
}

TEST_F(GunHanddleTest, WithoutRiflesEveryRequestIsSkipped) {
    weapontest::RigOptions options;
    options.rifles = 0;
    eng::LogCapture log;
    build(options);
    // Having no rifles is an accepted setup and is not reported, unlike a stored index that does
    // not fit.
    EXPECT_EQ(log.count("GunHanddle"), 0);
    EXPECT_EQ(handler->CurrentGun.get(), nullptr);
    handler->Shoot();
    handler->Zoom();
    handler->ZoomAdjust(1);
    handler->Reload();
    handler->SwitchGun();
    handler->HoldBreath(0);
    EXPECT_EQ(handler->CurrentGun.get(), nullptr);
    // The breath request goes no further than the handler without a rifle, so the aim keeps its
    // target of 1 instead of taking the 0.
    EXPECT_FLOAT_EQ(aim->breathHolderValtarget, 1.0f);
}

TEST_F(GunHanddleTest, SwitchKeyCyclesThroughTheRiflesAndEachRisesUnscoped) {
    engine.prefs().setInt("gun1", 1);
    engine.prefs().setInt("gun2", 1);
    buildThree();
    frames(1);
    std::vector<int> order{handler->GunIndex};
    for (int i = 0; i < 3; ++i) {
        handler->CurrentGun->Zooming = true;
        handler->SwitchGun();
        order.push_back(handler->GunIndex);
        EXPECT_EQ(carried(), handler->GunIndex);
        EXPECT_FALSE(handler->CurrentGun->Zooming);
        EXPECT_EQ(handler->CurrentGun->IndexZoom, 0);
        const eng::Vec3 rest = handler->CurrentGun->positionTemp;
        EXPECT_FLOAT_EQ(handler->CurrentGun->transform().localPosition().y, rest.y - 1.0f);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
    frames(120); // the carried rifle rises back toward its rest position
    EXPECT_NEAR(guns[0]->transform().localPosition().y, guns[0]->positionTemp.y, 0.05f);
}

TEST_F(GunHanddleTest, SwitchKeyStepsOnlyThroughOwnedRifles) {
    struct Case {
        const char* name;
        std::vector<int> bought; // "gun" + i = 1
        int start;               // the stored "gun"
        std::vector<int> order;
    };
    // gun0 is always owned; a stored "gun" the player does not own is left for the next owned.
    const Case cases[] = {
        {"only the first", {}, 0, {0, 0, 0}},
        {"first and last", {2}, 0, {0, 2, 0, 2}},
        {"middle one", {1}, 1, {1, 0, 1}},
        {"an unowned start", {}, 2, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 1; i < 3; ++i)
            engine.prefs().setInt("gun" + std::to_string(i),
                                  std::count(c.bought.begin(), c.bought.end(), i) ? 1 : 0);
        engine.prefs().setInt("gun", c.start);
        buildThree();
        frames(1);
        std::vector<int> order{handler->GunIndex};
        for (std::size_t i = 1; i < c.order.size(); ++i) {
            handler->SwitchGun();
            order.push_back(handler->GunIndex);
            EXPECT_EQ(carried(), handler->GunIndex);
        }
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(GunHanddleTest, SwitchesChangeNothingWhileTheViewCameraIsOff) {
    buildThree();
    // Both ways of switching, to the next rifle and to a given index, are refused in this state.
    view->setEnabled(false);
    handler->SwitchGun();
    handler->SwitchGun(2);
    EXPECT_EQ(carried(), 0);
    EXPECT_EQ(handler->GunIndex, 0);
}

TEST_F(GunHanddleTest, ZoomStepsStayInsideTheList) {
    weapontest::RigOptions options;
    options.fovs = {40.0f, 30.0f, 20.0f, 10.0f};
    build(options);
    Gun& gun = *guns[0];
    // Four entries allow the indices 0 to 3, so the last two of the five steps have no effect.
    for (int i = 0; i < 5; ++i)
        handler->ZoomAdjust(1);
    EXPECT_EQ(gun.IndexZoom, 3);
    handler->ZoomAdjust(0); // zero steps down, not nowhere
    EXPECT_EQ(gun.IndexZoom, 2);
    for (int i = 0; i < 5; ++i)
        handler->ZoomAdjust(-1);
    EXPECT_EQ(gun.IndexZoom, 0);
}

TEST_F(GunHanddleTest, LevelPlayReachesTheScopeThroughTheRig) {
    build();
    WeaponHandlerLink* link = WeaponHandlerLink::on(rig);
    // The link found on the rig is the handler itself, so calls through either reach the same
    // rifle.
    ASSERT_EQ(link, handler);
    link->Zoom();
    EXPECT_TRUE(guns[0]->Zooming);
    EXPECT_TRUE(rig->getComponent<GunHanddle>()->call("ZoomAdjust", 1));
    EXPECT_EQ(guns[0]->IndexZoom, 1);
    EXPECT_TRUE(rig->getComponent<GunHanddle>()->call("HoldBreath", 0));
    EXPECT_FLOAT_EQ(aim->breathHolderValtarget, 0.0f);
}

} // namespace
