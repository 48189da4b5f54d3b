#include "GunSelection.h"

#include "levelplay/AdFacade.h"
#include "levelplay/Helper.h"
#include "levelplay/LoadingSlot.h"
#include "levelplay/ScreenSteps.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <string>

namespace {
constexpr int kOwned = 1;
} // namespace

void GunSelection::bindMethods(eng::MethodBinder<GunSelection>& m) {
    m.bind("Next", &GunSelection::Next);
    m.bind("Previous", &GunSelection::Previous);
    m.bind("Equip", &GunSelection::Equip);
    m.bind("Back", &GunSelection::Back);
    m.bind("ActivateScene", &GunSelection::ActivateScene);
}

void GunSelection::onStart() {
    screens::setActive(fromBlack, true);
    eng::PrefStore& prefs = engine().prefs();
    const std::string firstGun = indexedKey(Helper::PrefKeys::SelectedGun, 0);
    // Gun 0 is granted only when its key is absent, and before the check below; otherwise a fresh
    // store would show it locked.
    if (!prefs.hasKey(firstGun)) prefs.setInt(firstGun, kOwned);
    if (prices.size() < guns.size())
        eng::Log::warning("GunSelection: " + std::to_string(guns.size()) + " guns but only " +
                          std::to_string(prices.size()) +
                          " prices; a gun without a price cannot be bought");
    CheckForLockUnlock();
}

const int* GunSelection::price() const {
    // With two prices and gun 2 on show there is no entry; the null result leaves the label empty
    // and makes Equip refuse.
    if (index < 0 || index >= static_cast<int>(prices.size())) return nullptr;
    return &prices[static_cast<std::size_t>(index)];
}

void GunSelection::CheckForLockUnlock() {
    const int owned = engine().prefs().getInt(indexedKey(Helper::PrefKeys::SelectedGun, index), 0);
    isLock = owned != kOwned;
    screens::setActive(lockImg, isLock);
    if (!priceTxt) return;
    const int* cost = price();
    // The scene shows the coin icon beside the digits.
    priceTxt->text = isLock && cost ? std::to_string(*cost) : std::string();
}

bool GunSelection::page(int target, const char* operationName) {
    // The button states should keep paging inside the list; a scene that opens with a wrong
    // button state, or a binding called twice, must not read past it.
    const int count = static_cast<int>(guns.size());
    // An empty list is refused here too, since index 0 is not below a count of 0.
    if (index < 0 || index >= count || target < 0 || target >= count) {
        eng::Log::warning(std::string("GunSelection: ") + operationName + " ignored at gun " +
                          std::to_string(index) + " of " + std::to_string(count) + " guns");
        return false;
    }
    screens::setActive(guns[static_cast<std::size_t>(index)], false);
    index = target;
    screens::setActive(guns[static_cast<std::size_t>(index)], true);
    return true;
}

void GunSelection::Next() {
    if (!page(index + 1, "Next")) return;
    screens::click(buttonClickSound);
    // With three guns, stepping from 1 to 2 turns Next off; Previous comes on because a gun now
    // precedes this one.
    if (nextBtn && index >= static_cast<int>(guns.size()) - 1) nextBtn->interactable = false;
    if (previousBtn) previousBtn->interactable = true;
    CheckForLockUnlock();
}

void GunSelection::Previous() {
    if (!page(index - 1, "Previous")) return;
    screens::click(buttonClickSound);
    if (previousBtn && index <= 0) previousBtn->interactable = false;
    if (nextBtn) nextBtn->interactable = true;
    CheckForLockUnlock();
}

void GunSelection::Equip() {
    screens::click(buttonClickSound);
    if (!isLock) {
        SelectGun();
        return;
    }
    const int* cost = price();
    if (!cost) {
        eng::Log::warning("GunSelection: gun " + std::to_string(index) +
                          " has no price and cannot be bought");
        return;
    }
    eng::PrefStore& prefs = engine().prefs();
    const int cash = prefs.getInt(Helper::PrefKeys::Cash, 0);
    // A purchase needs more coins than the price, not just as many.
    if (cash <= *cost) {
        screens::setActive(messageImg, true);
        return;
    }
    prefs.setInt(Helper::PrefKeys::Cash, cash - *cost);
    prefs.setInt(indexedKey(Helper::PrefKeys::SelectedGun, index), kOwned);
    // Paid coins and the owned gun reach the disk together, before any ad.
    prefs.save();
    CheckForLockUnlock();
    SelectGun();
}

void GunSelection::SelectGun() {
    if (AdFacade* ads = AdFacade::instance.get()) ads->Interstitial_Pallo_First();
    engine().prefs().setInt(Helper::PrefKeys::SelectedGun, index);
    engine().prefs().save();
    LoadScene(Helper::Scenes::Loading);
    LoadingSlot::Scene = Helper::Scenes::Levels;
}

void GunSelection::Back() {
    screens::click(buttonClickSound);
    LoadScene(Helper::Scenes::LevelSelection);
}

void GunSelection::LoadScene(const std::string& scene) {
    operation = screens::loadHeld(engine(), scene);
    screens::setActive(toBlack, true);
}

void GunSelection::ActivateScene() {
    screens::openGate(operation);
}
