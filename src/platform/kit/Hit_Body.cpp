#include "Hit_Body.h"

#include "platform/core/Engine.h"

namespace eng {

void Hit_Body::onCreate() {
    AS_BulletHiter::onCreate();
    DecayDuration = kReceiverDecaySeconds;
}

void Hit_Body::OnHit(const RaycastHit& hit, const Projectile& bullet) {
    // The dead body is drawn only for a hit that reaches a holder.
    if (rootHasStatus())
        damageRoot(bullet, kDamageFactor * bullet.projectileDamage(),
                   engine().random().range(0, 2));
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

} // namespace eng
