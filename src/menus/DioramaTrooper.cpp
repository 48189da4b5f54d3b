#include "DioramaTrooper.h"

#include "enemies/Paratroper_Rotation.h"
#include "platform/core/Engine.h"

#include <cmath>

namespace menus {

void DioramaTrooper::onUpdate() {
    const float dt = engine().time().deltaTime;
    if (sinking_) {
        const float step = sinkSpeed * dt;
        transform().setPosition(transform().position() - eng::Vec3(0.0f, step, 0.0f));
        sunk_ += step;
        if (sunk_ >= sinkDepth) engine().destroy(gameObject());
        return;
    }
    age_ += dt;
    if (landed()) grounded_ += dt;
    if (grounded_ >= groundSeconds || age_ >= maxSeconds) startSinking();
}

bool DioramaTrooper::landed() const {
    const auto* trooper = getComponent<Paratroper_Rotation>();
    const eng::GameObject* point = trooper ? trooper->pointa.get() : nullptr;
    if (!point) return false;
    const eng::Vec3 at = transform().position();
    const eng::Vec3 p = point->transform().position();
    return std::abs(at.x - p.x) <= Paratroper_Rotation::kLandingReach &&
           std::abs(at.z - p.z) <= Paratroper_Rotation::kLandingReach;
}

void DioramaTrooper::startSinking() {
    sinking_ = true;
    // His own steps would hold him on his landing point and keep calling for the parachute.
    if (auto* trooper = getComponent<Paratroper_Rotation>()) {
        trooper->cancelInvoke();
        trooper->setEnabled(false);
    }
}

} // namespace menus
