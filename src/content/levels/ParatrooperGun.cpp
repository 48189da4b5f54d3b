#include "ParatrooperGun.h"

#include "enemies/EnemyRules.h"

namespace content {

void ParatrooperGun::bindMethods(eng::MethodBinder<ParatrooperGun>& m) {
    m.bind("FireSound", &ParatrooperGun::FireSound);
}

void ParatrooperGun::FireSound() {
    rules::playFireSound(transform().position());
}

} // namespace content
