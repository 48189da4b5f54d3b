/*
 * Runs a rifle through a five-state cycle and keeps a count of its whole spare clips. Shoot,
 * Reload and the shop calls change the round counts and gunState, and onUpdate then steps the
 * cycle, the look sensitivity and the field of view. A finished reload chambers a round itself, so
 * no bolt cycle follows it. Magazine is derived from AmmoPack and has to be recounted when the
 * spares change; it also decides whether the gun is hidden while scoped. AmmoPack is written to
 * the preferences on disable and at quit.
 */
#include "Gun2.h"

#include "FPSController.h"
#include "RifleParts.h"
#include "levelplay/Helper.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kit/ActionCamera.h"
#include "platform/ui/OverlayList.h"

#include <string>

namespace {
// The scope overlay is this many screen heights square, so it reaches past the top and bottom.
constexpr float kScopeScale = 1.8f;
} // namespace

void Gun2::bindMethods(eng::MethodBinder<Gun2>& b) {
    b.bind("Shoot", &Gun2::Shoot);
    b.bind("Zoom", &Gun2::Zoom);
    b.bind("Zoomfalse", &Gun2::Zoomfalse);
    b.bind("Reload", &Gun2::Reload);
    b.bind("ZoomDelta", &Gun2::ZoomDelta);
    b.bind("BuyAmmo", &Gun2::BuyAmmo);
    b.bind("AmmoSet", &Gun2::AmmoSet);
}

void Gun2::onCreate() {
    rotationTemp = transform().localRotation();
    positionTemp = transform().localPosition();
    transform().setLocalPosition(positionTemp - RifleParts::kLowered);
}

void Gun2::onStart() {
    // AmmoPack must hold its starting value by now; after this, Magazine is recounted just by a
    // purchase or a full refill.
    Magazine = wholeClips();
    findParts();
    if (NormalCamera) fovTemp = NormalCamera->fieldOfView;
    if (AmmoIn >= 2) AmmoIn = 1;
    actionCam = eng::ActionCamera::find(engine());
}

void Gun2::findParts() {
    if (eng::ClipPlayer* player = clips()) player->setAnimateOffscreen(true);
    FPSmotor = transform().root().gameObject().getComponentInChildren<FPSController>();
    Zooming = false;
    audiosource = getComponent<eng::AudioSource>();
}

int Gun2::wholeClips() {
    // The test keeps a clip size of zero out of the division. The result rounds down: 75 spare
    // rounds in clips of 30 count as 2.
    if (ClipSize > 0) return AmmoPack / ClipSize;
    if (!warnedClipSize_) {
        warnedClipSize_ = true;
        eng::Log::warning("Gun2 \"" + gameObject().name() + "\": clip size " +
                          std::to_string(ClipSize) + " holds no rounds; counting no spare clips.");
    }
    return 0;
}

void Gun2::SetActive(bool active) {
    Active = active;
    // Switching the object off leads to onDisable, which stores the spare rounds.
    gameObject().setActive(active);
    Zooming = false;
    IndexZoom = 0;
    transform().setLocalPosition(positionTemp - RifleParts::kLowered);
    if (NormalCamera) NormalCamera->fieldOfView = fovTemp;
}

// The rounds thrown away are not added to AmmoPack: with 12 in a 30-round clip and 60 finite
// spares, the reload ends with 30 in the clip, 30 spare and one chambered.
void Gun2::Reload() {
    if (gunState != kReady) return;
    AmmoIn = 0;
    Clip = 0;
    gunState = kReloadRequested;
}

void Gun2::Zoom() {
    Zooming = !Zooming;
}

void Gun2::Zoomfalse() {
    Zooming = false;
}

void Gun2::ZoomDelta(int plus) {
    if (Active) IndexZoom = plus;
}

// With 5 in the clip and 30 spare, a clip of 30 brings the spares to 60 and Magazine to 2. An
// empty clip is filled directly and the spares stay as they are. AmmoIn and gunState are not
// touched, so a ready rifle with an empty chamber works the bolt on its next step.
void Gun2::BuyAmmo() {
    if (Clip != 0)
        AmmoPack += ClipSize;
    else
        Clip = ClipSize;
    Magazine = wholeClips();
}

void Gun2::AmmoSet() {
    findParts();
    // The empty chamber makes the next ready step work the bolt, or ask for a reload if the clip
    // is empty too.
    AmmoIn = 0;
}

eng::ClipPlayer* Gun2::clips() const {
    return getComponent<eng::ClipPlayer>();
}

void Gun2::playSound(const eng::AudioClipPtr& clip) {
    if (clip && audiosource) audiosource->playOneShot(clip);
}

void Gun2::ejectCase() {
    if (ShellSpawn) RifleParts::ejectCase(engine(), Shell, *ShellSpawn);
}

// --- Stored spare rounds ----------------------------------------------------------------------

void Gun2::storeAmmo() {
    engine().prefs().setInt(indexedKey(kTotalAmmoKey, gunNum), AmmoPack);
}

void Gun2::onDisable() {
    storeAmmo();
}

void Gun2::onAppQuit() {
    storeAmmo();
}

// --- Firing -----------------------------------------------------------------------------------

void Gun2::Shoot() {
    const float clock = static_cast<float>(engine().time().time);
    // A shot at exactly timefire + FireRate is still refused; the clock has to be past it.
    if (!Active || clock <= timefire + FireRate || gunState != kReady) return;
    if (AmmoIn >= 1) {
        if (FPSmotor) FPSmotor->stunY = KickPower;
        if (NormalCamera)
            RifleParts::fireBullets(engine(), *NormalCamera, Bullets, BulletNum, Spread,
                                    LifeTimeBullet);
        // Lets the bolt state eject a case for this shot.
        boltout = false;
        if (eng::ClipPlayer* player = clips()) {
            player->stop();
            player->play(ShootPose);
        }
        timefire = cooldowntime = clock;
        if (SemiAuto) {
            ejectCase();
            if (Clip >= 1) {
                AmmoIn = 1;
                Clip -= 1;
            } else {
                gunState = kReloadRequested;
            }
        } else {
            gunState = kCooldown;
            AmmoIn -= 1;
        }
    }
    // Also reached with an empty chamber. After a bolt-action shot on an empty clip it overrides
    // kCooldown, so the reload starts without the wait.
    if (Clip <= 0) gunState = kReloadRequested;
}

// --- The frame --------------------------------------------------------------------------------

void Gun2::onUpdate() {
    // With two or more whole spare clips HideGun is not called at all, so the gun stays as the
    // last call left it.
    if (HideGunWhileZooming && FPSmotor && NormalCamera && NormalCamera->enabled() && Magazine <= 1)
        FPSmotor->HideGun(!Zooming);
    eng::ClipPlayer* player = clips();
    if (!player || !Active) return;
    stepState(*player);
    if (FPSmotor) {
        FPSController& aim = *FPSmotor;
        // The scoped value dates from the previous scoped frame, because driveFieldOfView
        // recomputes it further down.
        aim.sensitivityXMult = aim.sensitivityYMult = Zooming ? MouseSensitiveZoom : MouseSensitive;
        aim.Noise = Zooming;
    }
    driveFieldOfView();
    if (audiosource) audiosource->setPitch(RifleParts::soundPitch(engine().time().timeScale));
}

void Gun2::stepState(eng::ClipPlayer& player) {
    switch (gunState) {
    case kReady:
        if (AmmoIn > 0) return;
        if (Clip < 1) {
            gunState = kReloadRequested;
            return;
        }
        player.setDefaultClip(BoltPose);
        player.crossFade(BoltPose, RifleParts::kClipFade);
        gunState = kBolt;
        if (FPSmotor && Zooming) {
            FPSmotor->localCameraRotationOffset = {0.0f, 0.0f, 20.0f};
            FPSmotor->stunY = 0.2f;
        }
        playSound(SoundBoltStart);
        // With no spares the last round goes on through the bolt: Clip 1 and AmmoPack 0 end as
        // Clip 0 and AmmoIn 1. The test below looks at AmmoPack alone, not at InfinityAmmo.
        Clip -= 1;
        // The clip's last round is dropped: with spares left the reload chambers one itself.
        if (Clip <= 0 && AmmoPack >= 1) gunState = kReloadRequested;
        return;
    case kCooldown:
        if (engine().time().time >= static_cast<double>(cooldowntime + CooldownTime))
            gunState = kReady;
        return;
    case kBolt:
        player.play();
        if (player.normalizedTime(BoltPose) > BoltTime && Shell && ShellSpawn && !boltout) {
            ejectCase();
            boltout = true;
            if (FPSmotor && Zooming) {
                FPSmotor->localCameraRotationOffset = {0.0f, 0.0f, -5.0f};
                FPSmotor->stunY = 0.1f;
            }
        }
        // Not tied to the ejection test, so one long frame can do both.
        if (player.normalizedTime(BoltPose) > RifleParts::kChamberedAt) {
            gunState = kReady;
            AmmoIn = 1;
            player.crossFade(IdlePose);
            playSound(SoundBoltEnd);
        }
        return;
    case kReloadRequested:
        if (!player.hasClip(ReloadPose)) {
            gunState = kReady;
            return;
        }
        if (AmmoPack > 0 || InfinityAmmo) {
            player.setDefaultClip(ReloadPose);
            player.crossFade(ReloadPose, RifleParts::kClipFade);
            gunState = kReloading;
            Zooming = false;
            playSound(SoundReloadStart);
        } else {
            gunState = kReady;
        }
        return;
    case kReloading:
        if (!player.hasClip(ReloadPose)) {
            gunState = kReady;
            return;
        }
        // The refill depends on the reload clip's time, so the clip is faded in again if another
        // one has become the default.
        if (player.defaultClip() != ReloadPose) {
            player.setDefaultClip(ReloadPose);
            player.crossFade(ReloadPose, RifleParts::kClipFade);
        }
        if (player.normalizedTime(ReloadPose) > RifleParts::kRefilledAt) {
            gunState = kReady;
            refill();
            // Set outright, so the rifle can fire without a bolt cycle; the clip is not lowered
            // for it and holds 30 beside the chambered round.
            AmmoIn = 1;
            if (Clip >= 1) {
                player.crossFade(IdlePose);
                playSound(SoundReloadEnd);
            }
        }
        return;
    default:
        return;
    }
}

// With clips of 30 and 75 finite spares, successive refills leave 45 spare and Magazine 1, then 15
// and 0, then a clip of 15 and no spares. InfinityAmmo leaves both counts alone.
void Gun2::refill() {
    if (InfinityAmmo) {
        Clip = ClipSize;
    } else if (AmmoPack >= ClipSize) {
        Clip = ClipSize;
        AmmoPack -= ClipSize;
        Magazine = wholeClips();
    } else {
        // The last, smaller remainder leaves the count of whole clips as it was.
        Clip = AmmoPack;
        AmmoPack = 0;
    }
}

void Gun2::driveFieldOfView() {
    // MouseSensitive 1 and a scoped field of 20 give 0.32. This comes before the camera test, so
    // it is updated without a camera too.
    if (Zooming) MouseSensitiveZoom = ZoomFOVLists * (MouseSensitive * 0.16f / 10.0f);
    if (!NormalCamera) return;
    float& f = NormalCamera->fieldOfView;
    // Closes a tenth of the gap per frame, in and out alike: from 60 towards 20 it gives 56, then
    // 52.4.
    f += ((Zooming ? ZoomFOVLists : fovTemp) - f) / 10.0f;
}

// --- Model sway and drawing -------------------------------------------------------------------

void Gun2::onFixedUpdate() {
    if (FPSmotor && Active)
        RifleParts::sway(transform(), *FPSmotor, positionTemp, rotationTemp, engine().time());
}

void Gun2::onOverlay() {
    if (!Active || !NormalCamera || !NormalCamera->enabled()) return;
    eng::OverlayList* overlay = eng::OverlayList::find(engine());
    if (!overlay) return;
    const eng::Vec2 screen = engine().screenSize();
    if (!Zooming) {
        RifleParts::drawCrosshair(*overlay, screen, CrosshairImg);
        return;
    }
    // Without a scope texture a scoped view gets no overlay, not even the crosshair.
    if (!CrosshairZoom) return;
    if (CrosshairImg) overlay->draw(RifleParts::centred(*CrosshairImg, screen), CrosshairImg);
    const float side = screen.y * kScopeScale;
    // On 1920 by 1080 the side is 1944, so the square starts at x -12 and y -432 and runs past
    // every screen edge.
    overlay->draw({(screen.x - side) * 0.5f, (screen.y - side) * 0.5f, side, side}, CrosshairZoom);
}
