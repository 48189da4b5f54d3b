/*
 * Spawns bullets and spent cases, moves the rifle model and draws the crosshair. Callers pass in
 * the engine, the model and its rest pose; nothing is remembered between calls, so sway takes its
 * progress from the model's current pose.
 */
#include "RifleParts.h"

#include "FPSController.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/OverlayList.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kCaseLifetime = 5.0f;
constexpr float kLowestPitch = 0.5f;
constexpr float kCrosshairAlpha = 0.8f;
} // namespace

void RifleParts::fireBullets(eng::Engine& e, const eng::Camera& cam, const eng::Template& bullet,
                             int count, int spread, float lifetime) {
    if (!bullet) return;
    const eng::Vec2 screen = e.screenSize();
    // The centre in whole pixels, as the screen reports integer sizes.
    const eng::Vec2 centre{static_cast<float>(static_cast<int>(screen.x) / 2),
                           static_cast<float>(static_cast<int>(screen.y) / 2)};
    for (int i = 0; i < count; ++i) {
        const eng::Vec3 origin = cam.screenToWorldPoint(centre, 0.0f);
        eng::GameObject* copy = e.spawn(bullet, origin, cam.transform().rotation());
        if (!copy) continue;
        const float rx = static_cast<float>(e.random().range(-spread, spread));
        const float ry = static_cast<float>(e.random().range(-spread, spread));
        const float rz = static_cast<float>(e.random().range(-spread, spread));
        // A spread of 20 gives whole offsets from -20 to 19, so each world axis of the forward
        // vector shifts by -0.020 to 0.019.
        copy->transform().setForward(cam.transform().forward() + eng::Vec3(rx, ry, rz) * 0.001f);
        e.destroy(*copy, lifetime);
    }
}

void RifleParts::ejectCase(eng::Engine& e, const eng::Template& shell,
                           const eng::GameObject& port) {
    if (!shell) return;
    const eng::Transform& at = port.transform();
    eng::GameObject* copy = e.spawn(shell, at.position(), at.rotation());
    if (!copy) return;
    // A case without a Rigidbody is not pushed, but it still gets its lifetime below.
    if (auto* body = copy->getComponent<eng::Rigidbody>()) {
        body->addForce(at.right() * 2.0f);
        body->addTorque(eng::math::eulerAngles(e.random().rotation()) * 10.0f);
    }
    e.destroy(*copy, kCaseLifetime);
}

void RifleParts::sway(eng::Transform& model, const FPSController& aim,
                      const eng::Vec3& restPosition, const eng::Quat& restRotation,
                      const eng::Time& clock) {
    // Half the rig's speed picks the band: a velocity of 3 gives 1.5 and the middle band, and
    // exactly 4 gives 2.0, which is still the middle one.
    const float speed = std::clamp(glm::length(aim.motorVelocity()) * 0.5f, 0.0f, 10.0f);
    float f = 0.0f, a = 0.05f;
    if (speed > 2.0f) {
        f = 1.4f;
        a = 0.2f;
    } else if (speed >= 1.0f) {
        f = 1.0f;
        a = 0.1f;
    }
    const float t = static_cast<float>(clock.time);
    // At rest f is 0, so the cosine stays at 1 and y at 0.015 while x is 0. In the other bands the
    // vertical swing runs at twice the sideways rate.
    const float y = std::cos(t * 10.0f * f) * 0.3f * a;
    const float x = std::sin(t * 5.0f * f) * 0.2f * a;
    const float step = clock.deltaTime;
    // Each step covers a share of the remaining distance, 8 percent for a step of 0.02 s, so the
    // model eases in rather than jumping when the band changes.
    model.setLocalPosition(
        eng::math::lerp(model.localPosition(), restPosition + eng::Vec3(x, y, 0.0f), step * 4.0f));
    const eng::Vec3 rest = eng::math::eulerAngles(restRotation);
    const eng::Vec3 turned{rest.x + aim.rotationDif.x, rest.y + aim.rotationDif.y,
                           rest.z + aim.direction.x * 7.0f};
    model.setLocalRotation(
        eng::math::nlerp(model.localRotation(), eng::math::euler(turned), step * 3.0f));
}

eng::Rect RifleParts::centred(const eng::Texture& tex, eng::Vec2 screen) {
    const eng::Vec2 size = tex.size();
    // A 64 by 64 texture on a 1920 by 1080 screen starts at 928, 508; one larger than the screen
    // gets a negative origin and overhangs evenly.
    return eng::Rect{(screen.x - size.x) * 0.5f, (screen.y - size.y) * 0.5f, size.x, size.y};
}

void RifleParts::drawCrosshair(eng::OverlayList& overlay, eng::Vec2 screen,
                               const eng::TexturePtr& crosshair) {
    if (!crosshair) return;
    overlay.setColor({1.0f, 1.0f, 1.0f, kCrosshairAlpha});
    overlay.draw(centred(*crosshair, screen), crosshair);
    overlay.setColor({1.0f, 1.0f, 1.0f, 1.0f});
}

float RifleParts::soundPitch(float timeScale) {
    return std::max(timeScale, kLowestPitch);
}
