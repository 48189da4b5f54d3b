#include "Gun2.h"

#include "FPSController.h"
#include "levelplay/Helper.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kit/ActionCamera.h"
#include "platform/scene/Camera.h"

#include <string>

namespace {
// The scope overlay is this many screen heights square, so it reaches past the top and bottom.
constexpr float kScopeScale = 1.8f;
} // namespace

void Gun2::bindMethods(eng::MethodBinder<Gun2>& b) {
    b.bind("Zoomfalse", &Gun2::Zoomfalse);
    b.bind("ZoomDelta", &Gun2::ZoomDelta);
    b.bind("BuyAmmo", &Gun2::BuyAmmo);
    b.bind("AmmoSet", &Gun2::AmmoSet);
}

void Gun2::onStart() {
    Magazine = wholeClips();
    RifleParts::onStart();
    actionCam = eng::ActionCamera::find(engine());
}

int Gun2::wholeClips() {
    // The test keeps a clip size of zero out of the division. The result rounds down: 75 spare
    // rounds in clips of 30 count as 2.
    if (ClipSize > 0) return AmmoPack / ClipSize;
    if (!warnedClipSize_) {
        warnedClipSize_ = true;
        eng::Log::warning("Gun2 \"" + gameObject().name() + "\": clip size " +
                          std::to_string(ClipSize) + " holds no rounds; counting no spare clips.");
    }
    return 0;
}

void Gun2::Zoomfalse() {
    Zooming = false;
}

void Gun2::ZoomDelta(int plus) {
    if (Active) IndexZoom = plus;
}

// With 5 in the clip and 30 spare, a clip of 30 brings the spares to 60 and Magazine to 2. An
// empty clip is filled directly and the spares stay as they are. AmmoIn and gunState are not
// touched, so a ready rifle with an empty chamber works the bolt on its next step.
void Gun2::BuyAmmo() {
    if (Clip != 0)
        AmmoPack += ClipSize;
    else
        Clip = ClipSize;
    Magazine = wholeClips();
}

void Gun2::AmmoSet() {
    findParts();
    // The empty chamber makes the next ready step work the bolt, or ask for a reload if the clip
    // is empty too.
    AmmoIn = 0;
}

bool Gun2::refill() {
    const bool wholeClip = RifleParts::refill();
    if (wholeClip) Magazine = wholeClips();
    return wholeClip;
}

// --- Stored spare rounds ----------------------------------------------------------------------

void Gun2::storeAmmo() {
    engine().prefs().setInt(indexedKey(kTotalAmmoKey, gunNum), AmmoPack);
}

void Gun2::onDisable() {
    storeAmmo();
}

void Gun2::onAppQuit() {
    storeAmmo();
}

// --- The scope --------------------------------------------------------------------------------

void Gun2::aimScope() {
    if (FPSmotor) {
        FPSController& aim = *FPSmotor;
        aim.sensitivityXMult = aim.sensitivityYMult = Zooming ? MouseSensitiveZoom : MouseSensitive;
        aim.Noise = Zooming;
    }
    if (Zooming) MouseSensitiveZoom = ZoomFOVLists * (MouseSensitive * 0.16f / 10.0f);
    if (!NormalCamera) return;
    float& f = NormalCamera->fieldOfView;
    f += ((Zooming ? ZoomFOVLists : fovTemp) - f) / 10.0f;
}

eng::Rect Gun2::scopeRect(eng::Vec2 screen) const {
    const float side = screen.y * kScopeScale;
    return {(screen.x - side) * 0.5f, (screen.y - side) * 0.5f, side, side};
}
