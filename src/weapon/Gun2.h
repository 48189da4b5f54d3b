#pragma once
// The shop's rifle: the shared rifle cycle with one scoped field of view instead of zoom levels,
// a count of whole spare clips, an ammunition purchase and a larger scope overlay. It reads none
// of the level's flags; a scene reaches it only through the operations it binds to buttons. Its
// spare rounds are written under "TotalAmmo" + gunNum when it is put away and at quit.
// Inventory: no scene of the game places it; the level carries Gun rifles and the shop shows
// models.

#include "RifleParts.h"

namespace eng {
class ActionCamera;
} // namespace eng

class Gun2 : public RifleParts {
    ENG_COMPONENT(Gun2, RifleParts)
  public:
    /// The bolt start that empties the clip drops that round when spares remain; the reload
    /// chambers one itself.
    Gun2()
        : RifleParts(Policy{.shotSound = false, .dropLastRound = true, .chamberOnRefill = true}) {
        AmmoPack = 0;
    }

    /// Base of the preference key of the spare rounds; gunNum is appended.
    static constexpr const char* kTotalAmmoKey = "TotalAmmo";

    /// The scoped field of view, degrees; it also scales the scoped sensitivity. IndexZoom is
    /// written by ZoomDelta and SetActive, and nothing reads it.
    float ZoomFOVLists = 0.0f;
    /// Whole clips in the spare rounds: AmmoPack / ClipSize.
    int Magazine = 0;
    /// Number of this gun in the key "TotalAmmo" + gunNum.
    int gunNum = 0;
    /// Shop values that the rifle itself does not use.
    int damage = 10;
    int price = 0;
    int minValue = 0;
    eng::Handle<eng::GameObject> ZoomIMg;
    /// The scene's first bullet-time camera, found at start.
    eng::Handle<eng::ActionCamera> actionCam;

    /// Unscopes.
    void Zoomfalse();
    /// True while scoped.
    bool returnzooming() const { return Zooming; }
    /// While active: stores `plus` as the zoom index, which changes nothing visible.
    void ZoomDelta(int plus);
    /// Buys a clip's worth of rounds: into the clip when it is empty, else into the spare rounds;
    /// then recounts the whole spare clips.
    void BuyAmmo();
    /// Repeats the first-step look-ups, unscopes and empties the chamber.
    void AmmoSet();

    static void bindMethods(eng::MethodBinder<Gun2>& b);

    void onStart() override;
    void onDisable() override;
    void onAppQuit() override;

  protected:
    void aimScope() override;
    eng::Rect scopeRect(eng::Vec2 screen) const override;
    bool mayHideGun() const override { return Magazine <= 1; }
    /// A whole clip taken from the spares recounts them; the last, smaller remainder does not.
    bool refill() override;

  private:
    /// AmmoPack / ClipSize; 0 (with one log line) when the clip size is not positive.
    int wholeClips();
    void storeAmmo();

    bool warnedClipSize_ = false;
};
