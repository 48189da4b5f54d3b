/*
 * Runs one rifle from player calls and a frame-driven state machine. Shoot fires at once, while
 * Reload, Zoom and ZoomDelta only change fields that onUpdate later turns into clips, sounds, look
 * sensitivity and field of view. gunState carries the cycle: a bolt-action shot passes through
 * cooldown back to ready, and the empty chamber then starts the bolt, or a reload when the clip is
 * empty too. With finite ammunition, rounds move from AmmoPack to Clip to AmmoIn.
 */
#include "Gun.h"

#include "FPSController.h"
#include "RifleParts.h"
#include "levelplay/GameManager.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/OverlayList.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Zoom slider levels: above threshold i the view takes entry i + 1. The slider's float is
// compared widened, so 0.15f already counts as above 0.15 and 0.45f not yet above 0.45.
constexpr std::array<double, 7> kSliderLevels{0.15, 0.3, 0.45, 0.6, 0.75, 0.88, 0.97};

} // namespace

void Gun::bindMethods(eng::MethodBinder<Gun>& b) {
    b.bind("Shoot", &Gun::Shoot);
    b.bind("Reload", &Gun::Reload);
    b.bind("Zoom", &Gun::Zoom);
    b.bind("ZoomDelta", &Gun::ZoomDelta);
}

void Gun::onCreate() {
    instance = this;
    // The rest pose is read before the model is lowered. SetActive subtracts kLowered from it
    // again, so the reverse order would lower the model twice.
    rotationTemp = transform().localRotation();
    positionTemp = transform().localPosition();
    transform().setLocalPosition(positionTemp - RifleParts::kLowered);
}

void Gun::onStart() {
    if (eng::ClipPlayer* player = clips()) player->setAnimateOffscreen(true);
    FPSmotor = transform().root().gameObject().getComponentInChildren<FPSController>();
    Zooming = false;
    audiosource = getComponent<eng::AudioSource>();
    if (NormalCamera) fovTemp = NormalCamera->fieldOfView;
    // The chamber holds one round at most, so a larger preset count becomes 1.
    if (AmmoIn >= 2) AmmoIn = 1;
}

// The scope, pose and field of view are reset in both directions, but gunState and the round
// counts are kept, so a cycle cut short by a switch goes on from the same state.
void Gun::SetActive(bool active) {
    Active = active;
    gameObject().setActive(active);
    Zooming = false;
    IndexZoom = 0;
    transform().setLocalPosition(positionTemp - RifleParts::kLowered);
    // Set at once, because the easing in driveFieldOfView does not run for a rifle that is not
    // Active.
    if (NormalCamera) NormalCamera->fieldOfView = fovTemp;
}

// The discarded rounds do not return to the spares: with 12 in a 30-round clip and 90 finite
// spares, the refill ends at 30 and 60.
void Gun::Reload() {
    if (gunState != kReady) return;
    AmmoIn = 0;
    Clip = 0;
    gunState = kReloadRequested;
}

void Gun::Zoom() {
    Zooming = !Zooming;
}

void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    // An empty list gives -1, which blocks the step up and leaves the index at 0.
    const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    if (plus >= 1) {
        if (IndexZoom < last) ++IndexZoom;
    } else if (IndexZoom > 0) {
        --IndexZoom;
    }
}

eng::ClipPlayer* Gun::clips() const {
    return getComponent<eng::ClipPlayer>();
}

void Gun::playSound(const eng::AudioClipPtr& clip) {
    if (clip && audiosource) audiosource->playOneShot(clip);
}

// --- Firing -----------------------------------------------------------------------------------

void Gun::Shoot() {
    const float clock = static_cast<float>(engine().time().time);
    // The comparison is strict: with timefire still 0 and FireRate 0.2, the first shot has to wait
    // until the clock is past 0.2.
    if (!Active || clock <= timefire + FireRate || gunState != kReady) return;
    if (AmmoIn >= 1) {
        if (FPSmotor) FPSmotor->stunY = KickPower;
        playSound(SoundGunFire);
        if (NormalCamera)
            RifleParts::fireBullets(engine(), *NormalCamera, Bullets, BulletNum, Spread,
                                    LifeTimeBullet);
        boltout = false;
        if (eng::ClipPlayer* player = clips()) {
            player->stop();
            player->play(ShootPose);
        }
        timefire = cooldowntime = clock;
        // Semi-automatic fire skips the bolt: the case leaves at once and a round moves up from
        // the clip, so 30 becomes 29 and the rifle stays ready.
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
    // Stands outside the chamber test, so pulling the trigger on an empty rifle also asks for a
    // reload. After a bolt-action shot with an empty clip it replaces the cooldown set above.
    if (Clip <= 0) gunState = kReloadRequested;
}

void Gun::ejectCase() {
    if (ShellSpawn) RifleParts::ejectCase(engine(), Shell, *ShellSpawn);
}

// --- The frame --------------------------------------------------------------------------------

void Gun::onUpdate() {
    if (HideGunWhileZooming && FPSmotor && NormalCamera && NormalCamera->enabled())
        FPSmotor->HideGun(!Zooming);
    eng::ClipPlayer* player = clips();
    if (!player || !Active) return;
    // The state goes first because starting a reload clears Zooming, and the look and field of
    // view below must follow that in the same frame.
    stepState(*player);
    linkLook();
    driveFieldOfView();
    if (audiosource) audiosource->setPitch(RifleParts::soundPitch(engine().time().timeScale));
}

// Makes at most one state change per call, so the end of the cooldown and the start of the bolt
// fall in different frames.
void Gun::stepState(eng::ClipPlayer& player) {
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
        // The round leaves the clip now but reaches the chamber at kChamberedAt. From 29 the
        // counts go to Clip 28 and AmmoIn 0, then to 28 and 1.
        Clip -= 1;
        return;
    case kCooldown:
        if (engine().time().time >= static_cast<double>(cooldowntime + CooldownTime))
            gunState = kReady;
        return;
    case kBolt:
        player.play();
        // The clip stays past BoltTime for many frames, so boltout limits this to one case per
        // shot.
        if (player.normalizedTime(BoltPose) > BoltTime && Shell && ShellSpawn && !boltout) {
            ejectCase();
            boltout = true;
            if (FPSmotor && Zooming) {
                FPSmotor->localCameraRotationOffset = {0.0f, 0.0f, -5.0f};
                FPSmotor->stunY = 0.1f;
            }
        }
        // Tested separately from the ejection, so a long frame that passes both marks still ejects
        // the case and chambers the round.
        if (player.normalizedTime(BoltPose) > RifleParts::kChamberedAt) {
            gunState = kReady;
            AmmoIn = 1;
            player.crossFade(IdlePose);
            playSound(SoundBoltEnd);
        }
        return;
    case kReloadRequested:
        // The refill waits on the time of the reload clip, so without that clip the request is
        // dropped.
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
        if (player.defaultClip() != ReloadPose) {
            player.setDefaultClip(ReloadPose);
            player.crossFade(ReloadPose, RifleParts::kClipFade);
        }
        if (player.normalizedTime(ReloadPose) > RifleParts::kRefilledAt) {
            gunState = kReady;
            // The refill leaves AmmoIn alone. After Reload it is still 0, so the next ready step
            // works the bolt and takes a full clip from 30 to 29.
            refill();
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

void Gun::refill() {
    if (InfinityAmmo) {
        Clip = ClipSize;
    } else if (AmmoPack >= ClipSize) {
        Clip = ClipSize;
        AmmoPack -= ClipSize;
    } else {
        Clip = AmmoPack;
        AmmoPack = 0;
    }
}

void Gun::linkLook() {
    if (!FPSmotor) return;
    FPSController& aim = *FPSmotor;
    if (Zooming) {
        // This multiplier was computed in the previous scoped frame, since driveFieldOfView runs
        // after this method.
        aim.sensitivityXMult = aim.sensitivityYMult = MouseSensitiveZoom;
        GameManager* gm = GameManager::Instance.get();
        // While no game is running the flag keeps its value; unscoping clears it.
        if (gm && gm->isGame) aim.Noise = true;
    } else {
        aim.sensitivityXMult = aim.sensitivityYMult = MouseSensitive;
        aim.Noise = false;
    }
}

// The list must not be empty, or the clamp's upper bound would fall below its lower one;
// driveFieldOfView returns early in that case. Index 7 in a list of four gives entry 3. The
// warning appears once because scoped frames keep asking.
float Gun::zoomEntry(int index) {
    const int count = static_cast<int>(ZoomFOVLists.size());
    if (index >= count || index < 0) {
        if (!warnedShortList_) {
            warnedShortList_ = true;
            eng::Log::warning("Gun \"" + gameObject().name() + "\": zoom level " +
                              std::to_string(index) + " is outside its " + std::to_string(count) +
                              " fields of view; using the nearest one.");
        }
        index = std::clamp(index, 0, count - 1);
    }
    return ZoomFOVLists[static_cast<std::size_t>(index)];
}

void Gun::driveFieldOfView() {
    GameManager* gm = GameManager::Instance.get();
    eng::GameObject* sliderObject = gm ? gm->sliderObject.get() : nullptr;
    if (!Zooming) {
        if (NormalCamera)
            NormalCamera->fieldOfView += (fovTemp - NormalCamera->fieldOfView) / 10.0f;
        if (sliderObject) sliderObject->setActive(false);
        return;
    }
    if (ZoomFOVLists.empty()) return;
    // Entry 0 sets the scale at every zoom level: MouseSensitive 1 and an entry of 20 give 0.32.
    MouseSensitiveZoom = MouseSensitive * 0.16f / 10.0f * ZoomFOVLists[0];
    float f = NormalCamera ? NormalCamera->fieldOfView : 0.0f;
    f += (zoomEntry(IndexZoom) - f) / 10.0f;
    if (sliderObject) sliderObject->setActive(true);
    // Each threshold passed overwrites f, so the highest one wins: a value of 0.5 passes three and
    // gives entry 3. That replaces the eased value at once; at 0.15 or below, the easing towards
    // IndexZoom stands.
    if (eng::Slider* slider = gm ? gm->slider.get() : nullptr) {
        const double v = slider->value();
        for (std::size_t i = 0; i < kSliderLevels.size(); ++i)
            if (v > kSliderLevels[i]) f = zoomEntry(static_cast<int>(i) + 1);
    }
    if (NormalCamera) NormalCamera->fieldOfView = f;
}

// --- Model sway and drawing -------------------------------------------------------------------

void Gun::onFixedUpdate() {
    if (FPSmotor && Active)
        RifleParts::sway(transform(), *FPSmotor, positionTemp, rotationTemp, engine().time());
}

void Gun::onOverlay() {
    if (!Active || !NormalCamera || !NormalCamera->enabled()) return;
    eng::OverlayList* overlay = eng::OverlayList::find(engine());
    if (!overlay) return;
    const eng::Vec2 screen = engine().screenSize();
    const GameManager* gm = GameManager::Instance.get();
    // Once the game has started and isGame is off, a scoped rifle draws the plain crosshair
    // instead of the scope.
    const bool scopeShows = gm ? (!gm->gameStarted || gm->isGame) : true;
    if (Zooming && scopeShows) {
        if (!CrosshairZoom) return;
        if (CrosshairImg) overlay->draw(RifleParts::centred(*CrosshairImg, screen), CrosshairImg);
        // A square of the screen's height, centred sideways: 1920 by 1080 gives x 420 and side
        // 1080.
        overlay->draw({(screen.x - screen.y) * 0.5f, 0.0f, screen.y, screen.y}, CrosshairZoom);
        return;
    }
    RifleParts::drawCrosshair(*overlay, screen, CrosshairImg);
}
