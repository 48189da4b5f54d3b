/*
 * Turns the object and, when set, the small fan by one shared, frame-time-scaled angle each
 * update.
 */
#include "FanRotation.h"

#include "platform/core/Engine.h"

void FanRotation::onUpdate() {
    const float angle = Rotational_Speed * engine().time().deltaTime;
    transform().rotate(-eng::kVecUp, angle, eng::Space::Self);
    if (eng::GameObject* fan = Small_Fan.get()) fan->transform().rotate(eng::kVecRight, angle);
}
