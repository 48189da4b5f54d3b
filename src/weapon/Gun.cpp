#include "Gun.h"

#include "FPSController.h"
#include "levelplay/GameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Zoom slider levels: above threshold i the view takes entry i + 1. The slider's float is
// compared widened, so 0.15f already counts as above 0.15 and 0.45f not yet above 0.45.
constexpr std::array<double, 7> kSliderLevels{0.15, 0.3, 0.45, 0.6, 0.75, 0.88, 0.97};

} // namespace

void Gun::bindMethods(eng::MethodBinder<Gun>& b) {
    b.bind("ZoomDelta", &Gun::ZoomDelta);
}

void Gun::onCreate() {
    instance = this;
    RifleParts::onCreate();
}

void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    // An empty list gives -1, which blocks the step up and leaves the index at 0.
    const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    if (plus >= 1) {
        if (IndexZoom < last) ++IndexZoom;
    } else if (IndexZoom > 0) {
        --IndexZoom;
    }
}

void Gun::aimScope() {
    linkLook();
    driveFieldOfView();
}

void Gun::linkLook() {
    if (!FPSmotor) return;
    FPSController& aim = *FPSmotor;
    if (Zooming) {
        // This multiplier was computed in the previous scoped frame, since driveFieldOfView runs
        // after this method.
        aim.sensitivityXMult = aim.sensitivityYMult = MouseSensitiveZoom;
        GameManager* gm = GameManager::Instance.get();
        // While no game is running the flag keeps its value; unscoping clears it.
        if (gm && gm->isGame) aim.Noise = true;
    } else {
        aim.sensitivityXMult = aim.sensitivityYMult = MouseSensitive;
        aim.Noise = false;
    }
}

// The list must not be empty, or the clamp's upper bound would fall below its lower one;
// driveFieldOfView returns early in that case. Index 7 in a list of four gives entry 3. The
// warning appears once because scoped frames keep asking.
float Gun::zoomEntry(int index) {
    const int count = static_cast<int>(ZoomFOVLists.size());
    if (index >= count || index < 0) {
        if (!warnedShortList_) {
            warnedShortList_ = true;
            eng::Log::warning("Gun \"" + gameObject().name() + "\": zoom level " +
                              std::to_string(index) + " is outside its " + std::to_string(count) +
                              " fields of view; using the nearest one.");
        }
        index = std::clamp(index, 0, count - 1);
    }
    return ZoomFOVLists[static_cast<std::size_t>(index)];
}

void Gun::driveFieldOfView() {
    GameManager* gm = GameManager::Instance.get();
    eng::GameObject* sliderObject = gm ? gm->sliderObject.get() : nullptr;
    if (!Zooming) {
        if (NormalCamera)
            NormalCamera->fieldOfView += (fovTemp - NormalCamera->fieldOfView) / 10.0f;
        if (sliderObject) sliderObject->setActive(false);
        return;
    }
    if (ZoomFOVLists.empty()) return;
    // Entry 0 sets the scale at every zoom level: MouseSensitive 1 and an entry of 20 give 0.32.
    MouseSensitiveZoom = MouseSensitive * 0.16f / 10.0f * ZoomFOVLists[0];
    float f = NormalCamera ? NormalCamera->fieldOfView : 0.0f;
    f += (zoomEntry(IndexZoom) - f) / 10.0f;
    if (sliderObject) sliderObject->setActive(true);
    // Each threshold passed overwrites f, so the highest one wins: a value of 0.5 passes three and
    // gives entry 3. That replaces the eased value at once; at 0.15 or below, the easing towards
    // IndexZoom stands.
    if (eng::Slider* slider = gm ? gm->slider.get() : nullptr) {
        const double v = slider->value();
        for (std::size_t i = 0; i < kSliderLevels.size(); ++i)
            if (v > kSliderLevels[i]) f = zoomEntry(static_cast<int>(i) + 1);
    }
    if (NormalCamera) NormalCamera->fieldOfView = f;
}

// The scope shows in the intro and in play; paused or over, the plain crosshair does.
bool Gun::scopeShows() const {
    const GameManager* gm = GameManager::Instance.get();
    return gm ? (!gm->gameStarted || gm->isGame) : true;
}

eng::Rect Gun::scopeRect(eng::Vec2 screen) const {
    return {(screen.x - screen.y) * 0.5f, 0.0f, screen.y, screen.y};
}
