#include "EffectsVolume.h"

#include "RunWide.h"
#include "levelplay/Helper.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace menus {

float EffectsVolume::stored(eng::Engine& engine) {
    const float v = engine.prefs().getFloat(Helper::SettingKeys::EffectsVolume, 1.0f);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

void EffectsVolume::onUpdate() {
    const float v = stored(engine());
    if (v == applied_) return;
    if (eng::AudioSystem* audio = eng::AudioSystem::find(engine())) {
        audio->setBusVolume(eng::AudioBus::Effects, v);
        applied_ = v;
    }
}

EffectsVolume& installEffectsVolume(eng::Engine& engine) {
    return runWide<EffectsVolume>(engine, EffectsVolume::kObjectName);
}

} // namespace menus
