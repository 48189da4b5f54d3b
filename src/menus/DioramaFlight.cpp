#include "DioramaFlight.h"

#include "enemies/Move_Heli.h"
#include "platform/core/Engine.h"

#include <cmath>

namespace menus {

void DioramaFlight::onStart() {
    if (const Move_Heli* heli = getComponent<Move_Heli>()) firstLanding_ = heli->EnemyNumber;
}

void DioramaFlight::onUpdate() {
    Move_Heli* heli = getComponent<Move_Heli>();
    if (!heli) return;
    // Hovers at a, b and c also clear every leg; only the hover over d lasts.
    const eng::GameObject* last = heli->pointd.get();
    const bool flying = heli->pA || heli->pB || heli->pC || heli->pD;
    if (flying || !last) {
        waited_ = 0.0f;
        return;
    }
    const eng::Vec3 at = transform().position();
    const eng::Vec3 d = last->transform().position();
    if (std::abs(at.x - d.x) > Move_Heli::kArrivalReach ||
        std::abs(at.z - d.z) > Move_Heli::kArrivalReach)
        return;
    waited_ += engine().time().deltaTime;
    if (waited_ < pause) return;
    waited_ = 0.0f;
    heli->EnemyNumber = firstLanding_;
    heli->pA = true;
}

} // namespace menus
