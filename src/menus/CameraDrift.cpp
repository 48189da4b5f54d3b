#include "CameraDrift.h"

#include "platform/core/Engine.h"

#include <cmath>
#include <numbers>

namespace menus {

void CameraDrift::pose(double seconds) {
    const double turn = 2.0 * std::numbers::pi;
    const double phase = period > 0.0f ? turn * seconds / static_cast<double>(period) : 0.0;
    // A sine to and fro never stops dead at either end long enough to look stuck.
    const float angle = bearing + sweep * static_cast<float>(std::sin(phase));
    const float rise = heightSwing * static_cast<float>(std::sin(phase * 0.5));
    const eng::Quat around = eng::math::angleAxis(angle, eng::kVecUp);
    const eng::Vec3 offset = around * eng::Vec3(0.0f, 0.0f, -radius);
    transform().setPosition(target + offset + eng::Vec3(0.0f, height + rise, 0.0f));
    transform().lookAt(target);
    transform().rotate(eng::kVecUp, -pan, eng::Space::World);
}

void CameraDrift::onStart() {
    pose(elapsed_);
}

void CameraDrift::onUpdate() {
    elapsed_ += engine().time().unscaledDeltaTime;
    pose(elapsed_);
}

} // namespace menus
