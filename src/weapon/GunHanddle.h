#pragma once
// The weapon handler of the player rig: carries the rifle chosen in the gun shop and passes every
// outside request (fire, scope, zoom step, reload, switch, breath) to the current rifle.

#include "levelplay/Links.h"
#include "platform/core/Component.h"

#include <vector>

namespace eng {
class Camera;
}

class Gun;

class GunHanddle : public eng::Component, public WeaponHandlerLink {
    ENG_COMPONENT(GunHanddle, eng::Component)
  public:
    /// The handler created last.
    static inline eng::Handle<GunHanddle> instance;

    /// The player's view camera; every rifle zooms it.
    eng::Handle<eng::Camera> FPScamera;
    /// The carried rifles in the gun shop's order; collected from the rig when left empty.
    std::vector<eng::Handle<Gun>> Guns;
    /// Index of the current rifle in Guns.
    int GunIndex = 0;
    /// The current rifle; unset until a switch succeeds.
    eng::Handle<Gun> CurrentGun;
    /// The stored "gun" read at start, as stored; one outside Guns carries gun 0 instead.
    int GunNum = 0;

    /// The handler created last, or nullptr.
    static GunHanddle* Instance() { return instance.get(); }

    /// Fires the current rifle (its own gates decide).
    void Shoot();
    /// Toggles the current rifle's scope.
    void Zoom() override;
    /// Steps the current rifle's zoom index: up for delta >= 1, down otherwise (also for 0).
    void ZoomAdjust(int delta) override;
    /// Asks the current rifle to reload (honoured only when it is ready).
    void Reload();
    /// Puts every rifle away and carries Guns[index]; an index outside Guns leaves none carried.
    void SwitchGun(int index);
    /// Carries the next rifle of Guns that the player owns (stored "gun" + i = 1; the first
    /// is always owned), after the last one the first; with one owned, re-carries it.
    void SwitchGun();
    /// How many rifles of Guns the player owns (at least the first, when Guns holds one).
    int ownedCount() const;
    /// Sets the breath target of the current rifle's aim controller: 0 holds, 1 breathes.
    void HoldBreath(int noiseMult);

    static void bindMethods(eng::MethodBinder<GunHanddle>& b);

    void onCreate() override;
    void onStart() override;

  private:
    /// True when the player owns the rifle at `index` of the shop's list.
    bool owned(int index) const;
    /// GunNum, or 0 (with a warning) when GunNum names no rifle of a non-empty Guns.
    int startingGun() const;
};
