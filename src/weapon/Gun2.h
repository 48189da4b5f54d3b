#pragma once
// The shop's rifle: the level rifle's cycle with one scoped field of view instead of zoom levels, a
// count of whole spare clips, an ammunition purchase and a larger scope overlay. It reads none of
// the level's flags; a scene reaches it only through the operations it binds to buttons. Its spare
// rounds are written under "TotalAmmo" + gunNum when it is put away and at quit.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/ui/Texture.h"

#include <string>

namespace eng {
class ActionCamera;
class AudioSource;
class Camera;
class ClipPlayer;
} // namespace eng

class FPSController;

class Gun2 : public eng::Component {
    ENG_COMPONENT(Gun2, eng::Component)
  public:
    /// Base of the preference key of the spare rounds; gunNum is appended.
    static constexpr const char* kTotalAmmoKey = "TotalAmmo";
    /// Values of gunState.
    static constexpr int kReady = 0;
    static constexpr int kCooldown = 1;
    static constexpr int kBolt = 2;
    static constexpr int kReloadRequested = 3;
    static constexpr int kReloading = 4;

    /// This rifle is the carried one: gates firing, the states, sway and drawing.
    bool Active = true;
    /// Bullet template; each shot spawns BulletNum copies.
    eng::Template Bullets;
    /// Seconds after which a spawned bullet is destroyed.
    float LifeTimeBullet = 5.0f;
    /// Spent-case template (with a rigid body) and the ejection port.
    eng::Template Shell;
    eng::Handle<eng::GameObject> ShellSpawn;
    /// The view camera whose field of view the rifle drives.
    eng::Handle<eng::Camera> NormalCamera;
    /// A shot needs more than this many seconds since the previous one.
    float FireRate = 0.2f;
    /// Recoil in degrees, written into the aim controller's stunY on every shot.
    float KickPower = 10.0f;
    /// The scoped field of view, degrees; it also scales the scoped sensitivity.
    float ZoomFOVLists = 0.0f;
    /// Written by ZoomDelta and SetActive; nothing reads it.
    int IndexZoom = 0;
    /// Seconds after a bolt-action shot before the bolt is worked.
    float CooldownTime = 0.8f;
    /// Normalised time of the bolt clip at which the case flies out.
    float BoltTime = 0.35f;
    eng::TexturePtr CrosshairImg;
    eng::TexturePtr CrosshairZoom;
    /// Hide the weapon camera while scoped (only with at most one spare clip left).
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
    /// Whole clips in the spare rounds: AmmoPack / ClipSize.
    int Magazine = 0;
    /// Spare rounds and their capacity (the capacity is not enforced).
    int AmmoPack = 0;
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
    /// Number of this gun in the key "TotalAmmo" + gunNum.
    int gunNum = 0;
    /// Shop values that the rifle itself does not use.
    int damage = 10;
    int price = 0;
    int minValue = 0;
    eng::Handle<eng::GameObject> ZoomIMg;
    /// The scene's first bullet-time camera, found at start.
    eng::Handle<eng::ActionCamera> actionCam;

    /// Carries (true) or puts away (false): unscoped, zoom index 0, model one unit low.
    void SetActive(bool active);
    /// Fires, without a shot sound, if the gates pass: active, fire rate, ready, a round chambered.
    void Shoot();
    /// In ready only: discards the chambered round and the clip and asks for a reload.
    void Reload();
    /// Toggles the scope.
    void Zoom();
    /// Unscopes.
    void Zoomfalse();
    /// True while scoped.
    bool returnzooming() const { return Zooming; }
    /// While active: stores `plus` as the zoom index, which changes nothing visible.
    void ZoomDelta(int plus);
    /// Buys a clip's worth of rounds: into the clip when it is empty, else into the spare rounds;
    /// then recounts the whole spare clips.
    void BuyAmmo();
    /// Repeats the first-step look-ups, unscopes and empties the chamber.
    void AmmoSet();

    static void bindMethods(eng::MethodBinder<Gun2>& b);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void onOverlay() override;
    void onDisable() override;
    void onAppQuit() override;

  private:
    eng::ClipPlayer* clips() const;
    void playSound(const eng::AudioClipPtr& clip);
    void ejectCase();
    /// First-step look-ups shared with AmmoSet: off-screen animation, aim, unscope, audio.
    void findParts();
    /// AmmoPack / ClipSize; 0 (with one log line) when the clip size is not positive.
    int wholeClips();
    void stepState(eng::ClipPlayer& clips);
    void refill();
    void driveFieldOfView();
    void storeAmmo();

    bool warnedClipSize_ = false;
};
