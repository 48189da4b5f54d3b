#include "ZoomLook.h"

#include "Gun.h"
#include "GunHanddle.h"
#include "SettingToggle.h"
#include "levelplay/Helper.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Camera.h"

#include <algorithm>

float ZoomLook::scaleFor(float fieldOfView, float firstLevel) {
    if (!(fieldOfView > 0.0f) || !(firstLevel > 0.0f)) return 1.0f;
    return std::min(1.0f, fieldOfView / firstLevel);
}

void ZoomLook::onUpdate() {
    eng::Input* input = eng::Input::find(engine());
    if (!input) return;
    float scale = 1.0f;
    const GunHanddle* weapons = GunHanddle::Instance();
    const Gun* gun = weapons ? weapons->CurrentGun.get() : nullptr;
    const bool on =
        SettingToggle::stored(engine().prefs(), Helper::SettingKeys::ZoomScaledLook, true);
    // The rifle's scoped sensitivity already fits the first zoom level; deeper levels scale on.
    if (on && gun && gun->Zooming && gun->NormalCamera && !gun->ZoomFOVLists.empty())
        scale = scaleFor(gun->NormalCamera->fieldOfView, gun->ZoomFOVLists.front());
    input->setLookScale(scale);
}

void ZoomLook::onDisable() {
    if (eng::Input* input = eng::Input::find(engine())) input->setLookScale(1.0f);
}
