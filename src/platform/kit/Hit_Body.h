#pragma once
// Receiver of body hits: the bullet's damage, a dead body chosen at random from the first two.

#include "AS_BulletHiter.h"

namespace eng {

class Hit_Body : public AS_BulletHiter {
    ENG_COMPONENT(Hit_Body, AS_BulletHiter)
  public:
    /// Damage factor of a body hit over the bullet's damage.
    static constexpr int kDamageFactor = 1;

    /// Damages RootObject's Status by the bullet's damage (dead body 0 or 1), plays a hit
    /// sound at the point, then leaves the decay effect.
    void OnHit(const RaycastHit& hit, const Projectile& bullet) override;

    void onCreate() override;
};

} // namespace eng
