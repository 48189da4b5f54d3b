#include "GunHanddle.h"

#include "FPSController.h"
#include "Gun.h"
#include "levelplay/Helper.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"

#include <string>

void GunHanddle::bindMethods(eng::MethodBinder<GunHanddle>& b) {
    b.bind("Shoot", &GunHanddle::Shoot);
    b.bind("Zoom", &GunHanddle::Zoom);
    b.bind("ZoomAdjust", &GunHanddle::ZoomAdjust);
    b.bind("Reload", &GunHanddle::Reload);
    // A button that names the operation without a gun index cycles to the next gun.
    b.bind("SwitchGun", static_cast<void (GunHanddle::*)()>(&GunHanddle::SwitchGun));
    b.bind("HoldBreath", &GunHanddle::HoldBreath);
}

void GunHanddle::onCreate() {
    instance = this;
}

void GunHanddle::onStart() {
    if (Guns.empty())
        for (Gun* gun : gameObject().getComponentsInChildren<Gun>())
            Guns.emplace_back(gun);
    if (!FPScamera)
        eng::Log::warning("GunHanddle on \"" + gameObject().name() +
                          "\" has no view camera; its rifles keep their own.");
    for (const eng::Handle<Gun>& gun : Guns) {
        if (!gun || !FPScamera) continue;
        gun->NormalCamera = FPScamera;
        // SetActive writes fovTemp back to the camera, so a value left at 0 would zero the shared
        // view.
        gun->fovTemp = FPScamera->fieldOfView;
    }
    GunNum = engine().prefs().getInt(Helper::PrefKeys::SelectedGun, 0);
    SwitchGun(startingGun());
}

int GunHanddle::startingGun() const {
    // An empty list passes the stored number on, and SwitchGun then finds nothing to carry. Stored
    // gun 5 with three rifles becomes 0.
    const int count = static_cast<int>(Guns.size());
    // A shop list longer than this level's rifles (or a damaged store) must still arm the player.
    if (count == 0 || (GunNum >= 0 && GunNum < count)) return GunNum;
    eng::Log::warning("GunHanddle on \"" + gameObject().name() + "\": stored gun " +
                      std::to_string(GunNum) + " is outside its " + std::to_string(count) +
                      " rifles; carrying gun 0.");
    return 0;
}

void GunHanddle::Shoot() {
    if (CurrentGun) CurrentGun->Shoot();
}

void GunHanddle::Zoom() {
    if (CurrentGun) CurrentGun->Zoom();
}

void GunHanddle::ZoomAdjust(int delta) {
    if (CurrentGun) CurrentGun->ZoomDelta(delta);
}

void GunHanddle::Reload() {
    if (CurrentGun) CurrentGun->Reload();
}

void GunHanddle::SwitchGun(int index) {
    if (FPScamera && !FPScamera->enabled()) return;
    // All rifles are put away before the index is checked, so a bad index leaves none active,
    // while GunIndex and CurrentGun keep their values.
    for (const eng::Handle<Gun>& gun : Guns)
        if (gun) gun->SetActive(false);
    if (index < 0 || index >= static_cast<int>(Guns.size()) ||
        !Guns[static_cast<std::size_t>(index)])
        return;
    GunIndex = index;
    CurrentGun = Guns[static_cast<std::size_t>(index)]->gameObject().getComponent<Gun>();
    CurrentGun->SetActive(true);
}

bool GunHanddle::owned(int index) const {
    // The first rifle is always the player's; the shop marks each one bought.
    return index == 0 ||
           engine().prefs().getInt(indexedKey(Helper::PrefKeys::SelectedGun, index), 0) == 1;
}

int GunHanddle::ownedCount() const {
    int count = 0;
    for (int i = 0; i < static_cast<int>(Guns.size()); ++i)
        if (owned(i)) ++count;
    return count;
}

void GunHanddle::SwitchGun() {
    const int count = static_cast<int>(Guns.size());
    if (count == 0) {
        SwitchGun(0);
        return;
    }
    // The next owned rifle after the current one; with only one owned, the same one again.
    int next = GunIndex;
    for (int step = 1; step <= count; ++step) {
        const int candidate = (GunIndex + step) % count;
        if (owned(candidate)) {
            next = candidate;
            break;
        }
    }
    SwitchGun(next);
}

void GunHanddle::HoldBreath(int noiseMult) {
    if (!CurrentGun) return;
    // The rifle's own onStart looks up this controller; until then the call does nothing.
    if (FPSController* aim = CurrentGun->FPSmotor.get())
        aim->breathHolderValtarget = static_cast<float>(noiseMult);
}
