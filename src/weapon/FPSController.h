#pragma once
// The aim of a sniper standing at the level's firing position: turns the rig's head from the
// level's start orientation by smoothed look input, sways the view while scoped (damped while
// the breath is held), kicks it up on recoil, bobs and rolls the view camera, hides the weapon
// camera while scoped and hands move, jump and sprint input to the character motor.

#include "levelplay/Links.h"
#include "platform/core/Component.h"

namespace eng {
class Camera;
class CharacterMotor;
class PrefStore;
} // namespace eng

class FPSController : public eng::Component, public AimLink {
    ENG_COMPONENT(FPSController, eng::Component)
  public:
    /// Preference key of the look speed factor, written by the sensitivity slider.
    static constexpr const char* kSensitivityKey = "Sensitivity";
    /// The factor read every frame while none is stored.
    static constexpr float kSensitivityDefault = 1.0f;

    /// Mover of the rig: move direction, jump flag and speed multiplier.
    eng::Handle<eng::CharacterMotor> motor;
    /// This frame's look input: x turns (yaw), y tilts (pitch).
    eng::Vec2 mouseDirection{0.0f};
    /// The view camera, which bobs and rolls; found on the rig when unset.
    eng::Handle<eng::Camera> FPSCamera;
    /// The head object whose local rotation is the aim; when unset the rig itself turns.
    eng::Handle<eng::GameObject> FPSmain;
    /// The separate camera that draws the held weapon.
    eng::Handle<eng::Camera> GunView;
    /// Per-axis look multipliers, written by the rifle every frame.
    float sensitivityXMult = 0.0f;
    float sensitivityYMult = 0.0f;
    /// The stored look speed factor.
    float sensitivity = 0.0f;
    /// Vertical look input is inverted; follows the stored "InvertY", read at start and every
    /// frame.
    bool invertY = false;
    /// Yaw and pitch limits, degrees.
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    /// The applied angle closes 1 / delayMouse of its gap per frame at time scale 1.
    float delayMouse = 3.0f;
    /// Sway amplitudes, degrees.
    float noiseX = 0.1f;
    float noiseY = 0.1f;
    /// Sway on; also keeps the look live outside play.
    bool Noise = false;
    /// Applied yaw and pitch, degrees.
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    /// Target yaw and pitch: accumulated input and sway, degrees.
    float rotationXtemp = 0.0f;
    float rotationYtemp = 0.0f;
    /// Base orientation: the local rotation of the level's player-position marker.
    eng::Quat originalRotation = eng::kQuatIdentity;
    /// Current sway offsets, added to the targets every frame.
    float noisedeltaX = 0.0f;
    float noisedeltaY = 0.0f;
    /// Recoil pitch offset, degrees; loses a twentieth every frame.
    float stunY = 0.0f;
    /// Wanted sway factor (1 breathing, 0 breath held) and the current one easing toward it.
    float breathHolderValtarget = 1.0f;
    float breathHolderVal = 1.0f;
    /// Last move input given to Move.
    eng::Vec3 direction{0.0f};
    /// Change of the view camera's world Euler angles since the previous frame, degrees.
    eng::Vec3 rotationDif{0.0f};
    eng::Vec3 positionDif{0.0f};
    /// The view camera's world Euler angles of the previous frame, degrees.
    eng::Vec3 lastRotation{0.0f};
    /// Rest local pose of the view camera.
    eng::Vec3 localCameraPositionTemp{0.0f};
    eng::Quat localCameraRotationTemp = eng::kQuatIdentity;
    /// Extra Euler angles (a roll kick) on the view camera's rest rotation, relaxing to zero.
    eng::Vec3 localCameraRotationOffset{0.0f};

    /// Sets this frame's look input.
    void Aim(eng::Vec2 dir);
    /// Moves the rig along its yaw; lengths above 1 are cut to 1, short ones slowed (squared).
    void Move(eng::Vec3 directionVector);
    /// The character motor's jump input.
    void Jump(bool jump);
    /// The character motor's speed multiplier.
    void Boost(float mult);
    /// Breath target: 0 holds the breath, 1 breathes.
    void Holdbreath(float val);
    /// Recoil pitch offset, degrees.
    void Stun(float val);
    /// Extra Euler angles (degrees) on the view camera's rest rotation.
    void CameraForceRotation(eng::Vec3 axis);
    /// Enables (true) or disables the weapon camera.
    void HideGun(bool visible);
    /// Folds an angle below -360 or above 360 back once, then clamps it to [min, max]; degrees.
    static float ClampAngle(float angle, float min, float max);

    /// True when `prefs` hold 1 under "InvertY"; any other value or none is off.
    static bool storedInvertY(const eng::PrefStore& prefs);

    /// Velocity of the character motor in units per second; zero without one.
    eng::Vec3 motorVelocity() const;
    void SetNoise(bool on) override { Noise = on; }

    static void bindMethods(eng::MethodBinder<FPSController>& b);

    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;

  private:
    void sway();
    void applyAim();
};
