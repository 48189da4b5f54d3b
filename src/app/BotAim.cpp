#include "BotAim.h"

#include "platform/core/Time.h"
#include "platform/scene/Camera.h"
#include "weapon/FPSController.h"

#include <cmath>

namespace app {
namespace {

// Look multipliers below this turn the view too little to aim with.
constexpr float kDeadMultiplier = 1e-6f;

// The frame the aim controller's yaw and pitch are measured in: the turned object's parent
// rotation times the level's start orientation.
eng::Quat aimFrame(const FPSController& aim) {
    const eng::GameObject* turner = aim.FPSmain ? aim.FPSmain.get() : &aim.gameObject();
    const eng::Transform* parent = turner->transform().parent();
    const eng::Quat base = parent ? parent->rotation() : eng::kQuatIdentity;
    return base * aim.originalRotation;
}

// Yaw (to the right, about up) and pitch (up) of a direction given in the aim frame, degrees.
AimTurn anglesOf(const eng::Vec3& d) {
    const eng::Vec3 n = glm::normalize(d);
    return {glm::degrees(std::atan2(n.x, n.z)),
            glm::degrees(std::asin(eng::math::clamp(n.y, -1.0f, 1.0f)))};
}

} // namespace

AimTurn BotAim::turnTowards(const FPSController& aim, const eng::Camera& view,
                            const eng::Vec3& point) {
    const eng::Quat toFrame = glm::inverse(aimFrame(aim));
    const eng::Vec3 eye = view.transform().position();
    const AimTurn now = anglesOf(toFrame * view.transform().forward());
    const AimTurn want = anglesOf(toFrame * (point - eye));
    // The view stands at the applied angles (pitch with the recoil); the targets are where it
    // is heading, so the targets must move by the view's error plus the gap still closing.
    AimTurn turn;
    turn.yaw = eng::math::deltaAngle(now.yaw, want.yaw) + (aim.rotationX - aim.rotationXtemp);
    turn.pitch = (want.pitch - now.pitch) + (aim.rotationY + aim.stunY - aim.rotationYtemp);
    return turn;
}

eng::Vec2 BotAim::axisFor(const FPSController& aim, const AimTurn& turn, float share) {
    const float x = aim.sensitivity * aim.sensitivityXMult;
    const float y = aim.sensitivity * aim.sensitivityYMult * (aim.invertY ? -1.0f : 1.0f);
    return {std::abs(x) < kDeadMultiplier ? 0.0f : turn.yaw * share / x,
            std::abs(y) < kDeadMultiplier ? 0.0f : turn.pitch * share / y};
}

float BotAim::lagSeconds(const FPSController& aim, const eng::Time& clock) {
    if (clock.timeScale <= 0.0f) return 0.0f;
    // Steered at a point moving steadily, the targets trail it by 1 / share frames, and the
    // applied angles trail the targets by delayMouse - 1 frames (stretched by slow time).
    const float frames = 1.0f / kGain + (aim.delayMouse - 1.0f) / clock.timeScale;
    return frames * clock.deltaTime;
}

float BotAim::offAxis(const eng::Camera& view, const eng::Vec3& point) {
    const eng::Vec3 to = point - view.transform().position();
    const eng::Vec3 forward = view.transform().forward();
    // atan2 keeps its precision at the small angles that decide a long shot; acos does not.
    return glm::degrees(std::atan2(glm::length(glm::cross(forward, to)), glm::dot(forward, to)));
}

} // namespace app
