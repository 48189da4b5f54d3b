#pragma once
// What every rifle kind shares: the ready, cooldown, bolt, reload-requested and reloading cycle on
// the clips of its clip player with the rounds it counts, bullets from the centre of the view,
// spent cases, the model's sway and bob, the crosshair and the sound pitch under bullet time. A
// kind picks its cycle policy and brings its own scope: look link, field of view, scope overlay.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Texture.h"

#include <string>

namespace eng {
class AudioSource;
class Camera;
class ClipPlayer;
} // namespace eng

class FPSController;

class RifleParts : public eng::Component {
    ENG_COMPONENT(RifleParts, eng::Component)
  public:
    /// Values of gunState.
    static constexpr int kReady = 0;
    static constexpr int kCooldown = 1;
    static constexpr int kBolt = 2;
    static constexpr int kReloadRequested = 3;
    static constexpr int kReloading = 4;

    /// Where a rifle kind's cycle parts from the level rifle's.
    struct Policy {
        /// The shot plays SoundGunFire.
        bool shotSound = true;
        /// A bolt start that takes the clip's last round while spare rounds remain asks for a
        /// reload at once: that round is dropped.
        bool dropLastRound = false;
        /// The refill chambers a round itself, so no bolt cycle follows a reload.
        bool chamberOnRefill = false;
    };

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
    /// Recoil in degrees, written into the aim controller's stunY on every shot; while scoped,
    /// times the scope's field of view over the unscoped one (see kickScale).
    float KickPower = 10.0f;
    /// Zoom level; SetActive sets it back to 0.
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

    /// Carries (true) or puts away (false): unscoped, zoom index 0, model one unit low.
    void SetActive(bool active);
    /// Fires if the gates pass: active, fire rate, ready, a round chambered.
    void Shoot();
    /// In ready only: discards the chambered round and the clip and asks for a reload.
    void Reload();
    /// Toggles the scope.
    void Zoom();
    /// The square the scope overlay is drawn in on a screen of `screen` pixels.
    eng::Rect scopeArea(eng::Vec2 screen) const { return scopeRect(screen); }

    static void bindMethods(eng::MethodBinder<RifleParts>& b);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void onOverlay() override;

  protected:
    explicit RifleParts(Policy policy) : policy_(policy) {}

    /// Look link and field of view of this kind's scope, once a frame while carried.
    virtual void aimScope() = 0;
    /// The scope overlay's square on a screen of `screen` pixels.
    virtual eng::Rect scopeRect(eng::Vec2 screen) const = 0;
    /// Whether the weapon camera may be hidden while scoped this frame.
    virtual bool mayHideGun() const { return true; }
    /// Whether the scope overlay shows while scoped; otherwise the plain crosshair does.
    virtual bool scopeShows() const { return true; }
    /// Fills the clip: a full one with InfinityAmmo, else from the spare rounds as far as they go.
    /// Returns true when a whole clip came out of the spare rounds.
    virtual bool refill();
    /// First-step look-ups: off-screen animation, the aim controller, unscoped, the audio source.
    void findParts();

  private:
    /// The kick's factor: 1 unscoped, the scope's field of view over the unscoped one while scoped.
    float kickScale() const;
    eng::ClipPlayer* clips() const;
    void playSound(const eng::AudioClipPtr& clip);
    void fireBullets();
    void ejectCase();
    void stepCycle(eng::ClipPlayer& clips);
    void startBolt(eng::ClipPlayer& clips);
    void stepBolt(eng::ClipPlayer& clips);
    void stepReload(eng::ClipPlayer& clips);
    void sway();

    Policy policy_;
};
