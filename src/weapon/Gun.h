#pragma once
// One carried rifle: fires bullet copies from the centre of the view, runs its ready, cooldown,
// bolt, reload-requested and reloading cycle on the clips of its clip player, ejects cases,
// scopes through its field-of-view levels and the level's zoom slider, sways its model and
// draws the crosshair or the scope overlay.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/ui/Texture.h"

#include <string>
#include <vector>

namespace eng {
class AudioSource;
class Camera;
class ClipPlayer;
class Slider;
} // namespace eng

class FPSController;

class Gun : public eng::Component {
    ENG_COMPONENT(Gun, eng::Component)
  public:
    /// Values of gunState.
    static constexpr int kReady = 0;
    static constexpr int kCooldown = 1;
    static constexpr int kBolt = 2;
    static constexpr int kReloadRequested = 3;
    static constexpr int kReloading = 4;

    /// The rifle created last.
    static inline eng::Handle<Gun> instance;

    /// This rifle is the carried one: gates firing, the states, sway and drawing.
    bool Active = true;
    /// Bullet template; each shot spawns BulletNum copies.
    eng::Template Bullets;
    /// Seconds after which a spawned bullet is destroyed.
    float LifeTimeBullet = 5.0f;
    /// Spent-case template (with a rigid body) and the ejection port.
    eng::Template Shell;
    eng::Handle<eng::GameObject> ShellSpawn;
    /// The view camera whose field of view the rifle drives; set by the weapon handler.
    eng::Handle<eng::Camera> NormalCamera;
    /// A shot needs more than this many seconds since the previous one.
    float FireRate = 0.2f;
    /// Recoil in degrees, written into the aim controller's stunY on every shot.
    float KickPower = 10.0f;
    /// Fields of view (degrees) of the zoom levels; entry 0 also scales scoped sensitivity.
    std::vector<float> ZoomFOVLists;
    /// Zoom level approached while the zoom slider is low.
    int IndexZoom = 0;
    /// Seconds after a bolt-action shot before the bolt is worked.
    float CooldownTime = 0.8f;
    /// Normalised time of the bolt clip at which the case flies out.
    float BoltTime = 0.35f;
    eng::TexturePtr CrosshairImg;
    eng::TexturePtr CrosshairZoom;
    /// Hide the weapon camera while scoped.
    bool HideGunWhileZooming = true;
    eng::AudioClipPtr SoundGunFire;
    eng::AudioClipPtr SoundBoltEnd;
    eng::AudioClipPtr SoundBoltStart;
    eng::AudioClipPtr SoundReloadStart;
    eng::AudioClipPtr SoundReloadEnd;
    /// Look multiplier while unscoped.
    float MouseSensitive = 1.0f;
    /// Scoped.
    bool Zooming = false;
    /// The shot chambers the next round itself, without the bolt cycle.
    bool SemiAuto = false;
    /// Reloads do not use spare rounds.
    bool InfinityAmmo = true;
    /// Bullets per shot.
    int BulletNum = 1;
    /// Spread per axis, thousandths of the unit forward vector.
    int Spread = 0;
    /// Rounds in the clip, clip capacity, round in the chamber (0 or 1).
    int Clip = 30;
    int ClipSize = 30;
    int AmmoIn = 1;
    /// Spare rounds and their capacity (the capacity is not enforced).
    int AmmoPack = 90;
    int AmmoPackMax = 90;
    /// Look multiplier while scoped; recomputed every scoped frame.
    float MouseSensitiveZoom = 0.5f;
    /// The case of the last shot has been ejected.
    bool boltout = false;
    /// Clock time of the last shot, seconds (fire-rate gate).
    float timefire = 0.0f;
    int gunState = kReady;
    eng::Handle<eng::AudioSource> audiosource;
    /// Unscoped field of view, degrees.
    float fovTemp = 0.0f;
    /// Clock time of the last shot, seconds (cooldown gate).
    float cooldowntime = 0.0f;
    /// Rest local rotation and position of the model.
    eng::Quat rotationTemp = eng::kQuatIdentity;
    eng::Vec3 positionTemp{0.0f};
    std::string IdlePose = "Idle";
    std::string ShootPose = "Shoot";
    std::string ReloadPose = "Reload";
    std::string BoltPose = "Bolt";
    /// The aim controller of the same rig.
    eng::Handle<FPSController> FPSmotor;
    /// Not read: the zoom slider in use is the level controller's.
    eng::Handle<eng::Slider> ZoomSlider;

    /// The rifle created last, or nullptr.
    static Gun* Instance() { return instance.get(); }

    /// Carries (true) or puts away (false): unscoped, zoom index 0, model one unit low.
    void SetActive(bool active);
    /// Fires if the gates pass: active, fire rate, ready, a round chambered.
    void Shoot();
    /// In ready only: discards the chambered round and the clip and asks for a reload.
    void Reload();
    /// Toggles the scope.
    void Zoom();
    /// While active: plus >= 1 steps the zoom index up, otherwise down, within the list.
    void ZoomDelta(int plus);

    static void bindMethods(eng::MethodBinder<Gun>& b);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void onOverlay() override;

  private:
    eng::ClipPlayer* clips() const;
    void playSound(const eng::AudioClipPtr& clip);
    void ejectCase();
    void stepState(eng::ClipPlayer& clips);
    void refill();
    void linkLook();
    void driveFieldOfView();
    /// Zoom list entry at `index`, the last entry for levels past a short list.
    float zoomEntry(int index);

    bool warnedShortList_ = false;
};
