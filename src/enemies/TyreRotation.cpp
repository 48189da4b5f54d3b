/*
 * Turns the component's own object and its wheels by the same angle each frame, skipping wheels
 * whose handle is empty.
 */
#include "TyreRotation.h"

#include "platform/core/Engine.h"

void TyreRotation::onUpdate() {
    const float angle = Rotational_Speed * engine().time().deltaTime;
    transform().rotate(eng::kVecRight, angle, eng::Space::Self);
    for (const auto* wheel : {&FL, &RL, &RL1, &RR, &RR1})
        if (eng::GameObject* w = wheel->get()) w->transform().rotate(eng::kVecRight, angle);
}
