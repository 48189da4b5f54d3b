/*
 * Keeps an object's transform fitted to two stored points, recomputing position, rotation and
 * scale whenever either point is set.
 */
#include "DebugLine.h"

void DebugLine::setPosition(int index, const eng::Vec3& point) {
    if (index < 0 || index > 1) return;
    points_[index] = point;
    fit();
}

eng::Vec3 DebugLine::position(int index) const {
    return index == 0 || index == 1 ? points_[index] : eng::Vec3{0.0f};
}

// Points (0,0,0) and (0,0,4) give the middle (0,0,2) and a z scale of 4.
void DebugLine::fit() {
    const eng::Vec3 along = points_[1] - points_[0];
    eng::Transform& t = transform();
    t.setPosition((points_[0] + points_[1]) * 0.5f);
    t.setRotation(eng::math::lookRotation(along, eng::kVecUp));
    t.setLocalScale({width, width, glm::length(along)});
}
