#include "ScopeShotFlash.h"

#include "ScopeMask.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

#include <algorithm>

namespace hud {
namespace {

const Gun* carried() {
    const GunHanddle* handler = GunHanddle::Instance();
    return handler ? handler->CurrentGun.get() : nullptr;
}

} // namespace

void ScopeShotFlash::onStart() {
    if (const Gun* gun = carried()) lastShot_ = gun->timefire;
    if (const eng::Image* s = smoke.get()) {
        smokeMin_ = s->offsetMin;
        smokeMax_ = s->offsetMax;
    }
}

void ScopeShotFlash::onUpdate() {
    const double now = engine().time().realTime;
    if (const Gun* gun = carried(); gun && gun->timefire != lastShot_) {
        lastShot_ = gun->timefire;
        if (ScopeMask::scopeShown()) {
            at_ = now;
            ++shown;
        }
    }
    const float age = at_ < 0.0 ? kSmokeSeconds : static_cast<float>(now - at_);
    const bool scoped = ScopeMask::scopeShown();
    if (eng::Image* f = flash.get()) {
        const float k = std::clamp(1.0f - age / kFlashSeconds, 0.0f, 1.0f);
        f->setAlpha(scoped ? 0.95f * k : 0.0f);
    }
    if (eng::Image* s = smoke.get()) {
        const float k = std::clamp(age / kSmokeSeconds, 0.0f, 1.0f);
        // Thickest just after the flash, then thinning as it rises.
        const float a = k < 0.1f ? k / 0.1f : 1.0f - (k - 0.1f) / 0.9f;
        s->setAlpha(scoped && age < kSmokeSeconds ? 0.5f * a : 0.0f);
        const eng::Vec2 rise{0.0f, -kSmokeRise * k};
        s->offsetMin = smokeMin_ + rise;
        s->offsetMax = smokeMax_ + rise;
    }
}

} // namespace hud
