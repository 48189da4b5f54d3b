/*
 * Applies the multiplied damage first, so 25 becomes 75, then the sound, then the base class's
 * handling.
 */
#include "Hit_Head.h"

namespace eng {

void Hit_Head::onCreate() {
    AS_BulletHiter::onCreate();
    DecayDuration = kReceiverDecaySeconds;
}

void Hit_Head::OnHit(const RaycastHit& hit, const Projectile& bullet) {
    damageRoot(bullet, kDamageFactor * bullet.projectileDamage(), kDeadIndex);
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

} // namespace eng
