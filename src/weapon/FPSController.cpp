#include "FPSController.h"

#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Camera.h"

#include <algorithm>

namespace {

const eng::Vec3 kPitchAxis{-1.0f, 0.0f, 0.0f}; // left: a positive pitch looks up
constexpr float kRecoilDecay = 20.0f;
constexpr float kBreathEase = 10.0f;
constexpr float kSwayEase = 100.0f;
constexpr float kCameraFollow = 3.0f;

} // namespace

void FPSController::bindMethods(eng::MethodBinder<FPSController>& b) {
    b.bind("Boost", &FPSController::Boost);
    b.bind("Holdbreath", &FPSController::Holdbreath);
    b.bind("Stun", &FPSController::Stun);
}

// --- Operations -------------------------------------------------------------------------------

void FPSController::Aim(eng::Vec2 dir) {
    mouseDirection = dir;
}

void FPSController::Move(eng::Vec3 directionVector) {
    direction = directionVector;
    const float length = glm::length(directionVector);
    // Skipping zero avoids dividing by it. Squaring gives finer control near the centre of a
    // stick: length 0.5 becomes 0.25, while 2 is cut to 1.
    if (length > 0.0f) {
        const float kept = std::min(1.0f, length);
        directionVector = directionVector / length * (kept * kept);
    }
    eng::GameObject& turner = FPSmain ? *FPSmain : gameObject();
    // Only the yaw is used, so looking up or down doesn't tilt the movement.
    const float yaw = turner.transform().eulerAngles().y;
    if (motor) motor->inputMoveDirection = eng::math::euler(0.0f, yaw, 0.0f) * directionVector;
}

void FPSController::Jump(bool jump) {
    if (motor) motor->inputJump = jump;
}

void FPSController::Boost(float mult) {
    if (motor) motor->boostMults = mult;
}

void FPSController::Holdbreath(float val) {
    breathHolderValtarget = val;
}

void FPSController::Stun(float val) {
    stunY = val;
}

void FPSController::CameraForceRotation(eng::Vec3 axis) {
    localCameraRotationOffset = axis;
}

void FPSController::HideGun(bool visible) {
    if (GunView) GunView->setEnabled(visible);
}

float FPSController::ClampAngle(float angle, float min, float max) {
    // Folds one turn at most: 400 becomes 40, but 800 becomes 440 and is then clamped to max.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

bool FPSController::storedInvertY(const eng::PrefStore& prefs) {
    return prefs.getInt(Helper::SettingKeys::InvertY, 0) == 1;
}

eng::Vec3 FPSController::motorVelocity() const {
    return motor ? motor->velocity() : eng::Vec3(0.0f);
}

// --- Steps ------------------------------------------------------------------------------------

void FPSController::onStart() {
    if (!FPSCamera) FPSCamera = gameObject().getComponentInChildren<eng::Camera>();
    if (FPSCamera) {
        localCameraPositionTemp = FPSCamera->transform().localPosition();
        localCameraRotationTemp = FPSCamera->transform().localRotation();
    }
    sensitivity = engine().prefs().getFloat(kSensitivityKey, 0.0f);
    invertY = storedInvertY(engine().prefs());
    motor = getComponent<eng::CharacterMotor>();
    if (auto* body = getComponent<eng::Rigidbody>()) body->setFreezeRotation(true);
    // Without a level or marker the base orientation keeps the value it already has.
    LevelManager* levels = LevelManager::Instance();
    if (eng::Transform* marker = levels ? levels->GetPlayerPosition() : nullptr)
        originalRotation = marker->localRotation();
}

void FPSController::onUpdate() {
    const eng::Time& clock = engine().time();
    // The boost drifts back to 1 by itself, so a sprint lasts only while Boost is called again and
    // again.
    if (motor) motor->boostMults += (1.0f - motor->boostMults) * clock.deltaTime;
    // A share per frame, not per second: 2 degrees of recoil become 1.9 on the next frame.
    stunY -= stunY / kRecoilDecay;
    // Runs before the targets are updated, because they add the offsets it computes.
    sway();
    sensitivity = engine().prefs().getFloat(kSensitivityKey, kSensitivityDefault);
    invertY = storedInvertY(engine().prefs());

    // Only the player's input turns over; sway keeps its own direction.
    const float lookY = invertY ? -mouseDirection.y : mouseDirection.y;
    rotationXtemp +=
        sensitivity * mouseDirection.x * sensitivityXMult + noisedeltaX * breathHolderVal;
    rotationYtemp += sensitivity * lookY * sensitivityYMult + noisedeltaY * breathHolderVal;
    // With delayMouse 3 and time scale 1, a gap of 9 degrees closes by 3 this frame. At time scale
    // 0 the applied angle stands still.
    rotationX += (rotationXtemp - rotationX) / delayMouse * clock.timeScale;
    rotationY += (rotationYtemp - rotationY) / delayMouse * clock.timeScale;
    // A full turn is the same heading as 0, so restarting there lets the player keep turning
    // instead of stopping at the default limits. Target and applied angle restart together, or the
    // view would spin back.
    if (rotationX >= 360.0f || rotationX <= -360.0f) rotationX = rotationXtemp = 0.0f;
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    // The target is clamped too; otherwise input pushed past the limit would pile up and have to
    // be undone before the view moved again.
    rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);
    applyAim();

    // Closes a tenth of the gap per frame: holding the breath takes the factor from 1 to 0.9, then
    // 0.81.
    breathHolderVal += (breathHolderValtarget - breathHolderVal) / kBreathEase;
    if (FPSCamera) {
        // Read after applyAim, so the difference includes this frame's aim.
        const eng::Vec3 euler = FPSCamera->transform().eulerAngles();
        rotationDif = euler - lastRotation;
        lastRotation = euler;
    }
}

void FPSController::sway() {
    if (!Noise) {
        noisedeltaX = noisedeltaY = 0.0f;
        return;
    }
    eng::Engine& e = engine();
    const float t = static_cast<float>(e.time().time);
    const float scale = e.time().timeScale;
    auto ease = [&](float offset, float amplitude, float wave) {
        const auto r = static_cast<float>(e.random().range(-10, 10));
        // The goal can reach twice the amplitude: with 0.1, wave 1 and a draw of -10 it is -0.2,
        // and an offset of 0 moves to -0.002 at time scale 1. The small step turns jumpy random
        // draws into a slow drift.
        return offset + ((amplitude * wave * r / 5.0f) - offset) / kSwayEase * scale;
    };
    noisedeltaX = ease(noisedeltaX, noiseX, std::cos(t));
    // Sine here against cosine above keeps the two axes from peaking together.
    noisedeltaY = ease(noisedeltaY, noiseY, std::sin(t));
}

void FPSController::applyAim() {
    const eng::Quat yaw = eng::math::angleAxis(rotationX, eng::kVecUp);
    // Recoil joins after the pitch clamp, so a kick can lift the view beyond maximumY.
    const eng::Quat pitch = eng::math::angleAxis(rotationY + stunY, kPitchAxis);
    if (!FPSmain) {
        transform().setLocalRotation(originalRotation * yaw * pitch);
        return;
    }
    const GameManager* gm = GameManager::Instance.get();
    // Noise keeps the aim live even when no game is running.
    if ((gm && gm->isGame) || Noise) {
        FPSmain->transform().setLocalRotation(originalRotation * yaw * pitch);
        return;
    }
    // Held outside play: the head rests at the start orientation and nothing builds up.
    FPSmain->transform().setLocalRotation(originalRotation);
    stunY = rotationX = rotationY = rotationXtemp = rotationYtemp = 0.0f;
}

void FPSController::onFixedUpdate() {
    const eng::Time& clock = engine().time();
    const float step = clock.deltaTime;
    // Halved, so the limits 3 and 1 below stand for motor speeds of 6 and 2 units per second.
    const float speed = glm::length(motorVelocity()) * 0.5f;
    // At f = 0 the cosine stays at 1 and the sine at 0, so a standing rig eases to a steady 0.3
    // above the rest position.
    float f = 0.0f, a = 1.0f;
    if (speed > 3.0f) {
        f = 1.8f;
        a = 2.0f;
    } else if (speed > 1.0f) {
        f = 1.0f;
    }
    localCameraRotationOffset =
        eng::math::lerp(localCameraRotationOffset, eng::Vec3(0.0f), step * kCameraFollow);
    if (!FPSCamera) return;
    const float t = static_cast<float>(clock.fixedTime);
    // Vertical bob runs at twice the sideways rate, giving two dips per sway. In the fastest band
    // it swings 0.6 up and down and 0.4 to each side.
    const float y = std::cos(t * 10.0f * f) * 0.3f * a;
    const float x = std::sin(t * 5.0f * f) * 0.2f * a;
    eng::Transform& cam = FPSCamera->transform();
    cam.setLocalPosition(eng::math::lerp(cam.localPosition(),
                                         localCameraPositionTemp + eng::Vec3(x, y, 0.0f),
                                         step * kCameraFollow));
    // Always built from the stored rest rotation, so kicks don't accumulate and the camera returns
    // to rest as the offset fades.
    const eng::Quat rest = eng::math::euler(eng::math::eulerAngles(localCameraRotationTemp) +
                                            localCameraRotationOffset);
    cam.setLocalRotation(eng::math::nlerp(cam.localRotation(), rest, step * kCameraFollow));
}
