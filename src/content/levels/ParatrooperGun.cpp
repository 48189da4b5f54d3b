#include "ParatrooperGun.h"

#include "enemies/EnemyLifecycle.h"

namespace content {

void ParatrooperGun::bindMethods(eng::MethodBinder<ParatrooperGun>& m) {
    m.bind("FireSound", &ParatrooperGun::FireSound);
}

void ParatrooperGun::FireSound() {
    lifecycle::playFireSound(transform().position());
}

} // namespace content
