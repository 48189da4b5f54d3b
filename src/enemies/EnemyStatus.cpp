#include "EnemyStatus.h"

#include "Enemy_static.h"
#include "Movement_11.h"
#include "Paratroper_Rotation.h"
#include "movement.h"

namespace enemystatus {

Status of(const eng::GameObject& o) {
    if (const auto* s = o.getComponent<Enemy_static>())
        return {true, !s->isdead, s->enemyHealth, Enemy_static::kHitDamage};
    if (const auto* d = o.getComponent<Movement_11>())
        return {true, !d->isdead, d->enemyHealth, Movement_11::kHitDamage};
    if (const auto* p = o.getComponent<Paratroper_Rotation>())
        return {true, !p->Isdead, p->enemyhealth, Paratroper_Rotation::kHitDamage};
    if (const auto* w = o.getComponent<movement>())
        return {true, w->enemyhealth > 0, w->enemyhealth, movement::kHitDamage};
    return {};
}

bool nextHitKills(const eng::GameObject& o) {
    const Status s = of(o);
    return s.alive && s.health <= s.hitDamage;
}

} // namespace enemystatus
