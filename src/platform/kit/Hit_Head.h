#pragma once
// Receiver of head hits: three times the bullet's damage and the third dead body.

#include "AS_BulletHiter.h"

namespace eng {

class Hit_Head : public AS_BulletHiter {
    ENG_COMPONENT(Hit_Head, AS_BulletHiter)
  public:
    /// Damage factor of a head hit over the bullet's damage.
    static constexpr int kDamageFactor = 3;
    /// Dead body a head kill asks for.
    static constexpr int kDeadIndex = 2;

    /// Damages RootObject's Status by 3 × the bullet's damage (dead body 2), plays a hit
    /// sound at the point, then leaves the decay effect.
    void OnHit(const RaycastHit& hit, const Projectile& bullet) override;

    void onCreate() override;
};

} // namespace eng
