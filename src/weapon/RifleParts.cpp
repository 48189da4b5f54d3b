#include "RifleParts.h"

#include "FPSController.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Camera.h"
#include "platform/ui/OverlayList.h"

#include <algorithm>
#include <cmath>

namespace {
// A freshly carried rifle starts this far below its rest position and rises into view.
constexpr eng::Vec3 kLowered{0.0f, 1.0f, 0.0f};
// Cross-fade into the bolt and reload clips, seconds.
constexpr float kClipFade = 0.5f;
// Normalised times of the bolt clip at which a round is chambered, and of the reload clip at
// which the clip is refilled.
constexpr float kChamberedAt = 0.9f;
constexpr float kRefilledAt = 0.8f;
constexpr float kCaseLifetime = 5.0f;
constexpr float kLowestPitch = 0.5f;
constexpr float kCrosshairAlpha = 0.8f;

eng::Rect centred(const eng::Texture& tex, eng::Vec2 screen) {
    const eng::Vec2 size = tex.size();
    return eng::Rect{(screen.x - size.x) * 0.5f, (screen.y - size.y) * 0.5f, size.x, size.y};
}
} // namespace

void RifleParts::bindMethods(eng::MethodBinder<RifleParts>& b) {
    b.bind("Shoot", &RifleParts::Shoot);
    b.bind("Reload", &RifleParts::Reload);
    b.bind("Zoom", &RifleParts::Zoom);
}

void RifleParts::onCreate() {
    rotationTemp = transform().localRotation();
    positionTemp = transform().localPosition();
    transform().setLocalPosition(positionTemp - kLowered);
}

void RifleParts::onStart() {
    findParts();
    if (NormalCamera) fovTemp = NormalCamera->fieldOfView;
    if (AmmoIn >= 2) AmmoIn = 1;
}

void RifleParts::findParts() {
    if (eng::ClipPlayer* player = clips()) player->setAnimateOffscreen(true);
    FPSmotor = transform().root().gameObject().getComponentInChildren<FPSController>();
    Zooming = false;
    audiosource = getComponent<eng::AudioSource>();
}

void RifleParts::SetActive(bool active) {
    Active = active;
    gameObject().setActive(active);
    Zooming = false;
    IndexZoom = 0;
    transform().setLocalPosition(positionTemp - kLowered);
    if (NormalCamera) NormalCamera->fieldOfView = fovTemp;
}

void RifleParts::Reload() {
    if (gunState != kReady) return;
    AmmoIn = 0;
    Clip = 0;
    gunState = kReloadRequested;
}

void RifleParts::Zoom() {
    Zooming = !Zooming;
}

eng::ClipPlayer* RifleParts::clips() const {
    return getComponent<eng::ClipPlayer>();
}

void RifleParts::playSound(const eng::AudioClipPtr& clip) {
    if (clip && audiosource) audiosource->playOneShot(clip);
}

// --- Firing -----------------------------------------------------------------------------------

float RifleParts::kickScale() const {
    // Through the scope the kick keeps the share of the picture it has unscoped, so the view
    // settles on the target before the bullet gets there and the impact is seen.
    if (!Zooming || !NormalCamera || !(fovTemp > 0.0f)) return 1.0f;
    return std::clamp(NormalCamera->fieldOfView / fovTemp, 0.0f, 1.0f);
}

void RifleParts::Shoot() {
    const float clock = static_cast<float>(engine().time().time);
    if (!Active || clock <= timefire + FireRate || gunState != kReady) return;
    if (AmmoIn >= 1) {
        if (FPSmotor) FPSmotor->stunY = KickPower * kickScale();
        if (policy_.shotSound) playSound(SoundGunFire);
        fireBullets();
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
    if (Clip <= 0) gunState = kReloadRequested;
}

void RifleParts::fireBullets() {
    if (!Bullets || !NormalCamera) return;
    eng::Engine& e = engine();
    const eng::Camera& cam = *NormalCamera;
    const eng::Vec2 screen = e.screenSize();
    // The centre in whole pixels, as the screen reports integer sizes.
    const eng::Vec2 centre{static_cast<float>(static_cast<int>(screen.x) / 2),
                           static_cast<float>(static_cast<int>(screen.y) / 2)};
    for (int i = 0; i < BulletNum; ++i) {
        const eng::Vec3 origin = cam.screenToWorldPoint(centre, 0.0f);
        eng::GameObject* copy = e.spawn(Bullets, origin, cam.transform().rotation());
        if (!copy) continue;
        const float rx = static_cast<float>(e.random().range(-Spread, Spread));
        const float ry = static_cast<float>(e.random().range(-Spread, Spread));
        const float rz = static_cast<float>(e.random().range(-Spread, Spread));
        copy->transform().setForward(cam.transform().forward() + eng::Vec3(rx, ry, rz) * 0.001f);
        e.destroy(*copy, LifeTimeBullet);
    }
}

void RifleParts::ejectCase() {
    if (!Shell || !ShellSpawn) return;
    eng::Engine& e = engine();
    const eng::Transform& at = ShellSpawn->transform();
    eng::GameObject* copy = e.spawn(Shell, at.position(), at.rotation());
    if (!copy) return;
    if (auto* body = copy->getComponent<eng::Rigidbody>()) {
        body->addForce(at.right() * 2.0f);
        body->addTorque(eng::math::eulerAngles(e.random().rotation()) * 10.0f);
    }
    e.destroy(*copy, kCaseLifetime);
}

// --- The cycle --------------------------------------------------------------------------------

void RifleParts::onUpdate() {
    if (HideGunWhileZooming && FPSmotor && NormalCamera && NormalCamera->enabled() && mayHideGun())
        FPSmotor->HideGun(!Zooming);
    eng::ClipPlayer* player = clips();
    if (!player || !Active) return;
    stepCycle(*player);
    aimScope();
    if (audiosource) audiosource->setPitch(std::max(engine().time().timeScale, kLowestPitch));
}

void RifleParts::stepCycle(eng::ClipPlayer& player) {
    switch (gunState) {
    case kReady:
        if (AmmoIn > 0) return;
        if (Clip < 1)
            gunState = kReloadRequested;
        else
            startBolt(player);
        return;
    case kCooldown:
        if (engine().time().time >= static_cast<double>(cooldowntime + CooldownTime))
            gunState = kReady;
        return;
    case kBolt:
        stepBolt(player);
        return;
    case kReloadRequested:
        if (!player.hasClip(ReloadPose) || !(AmmoPack > 0 || InfinityAmmo)) {
            gunState = kReady;
            return;
        }
        player.setDefaultClip(ReloadPose);
        player.crossFade(ReloadPose, kClipFade);
        gunState = kReloading;
        Zooming = false;
        playSound(SoundReloadStart);
        return;
    case kReloading:
        stepReload(player);
        return;
    default:
        return;
    }
}

void RifleParts::startBolt(eng::ClipPlayer& player) {
    player.setDefaultClip(BoltPose);
    player.crossFade(BoltPose, kClipFade);
    gunState = kBolt;
    if (FPSmotor && Zooming) {
        FPSmotor->localCameraRotationOffset = {0.0f, 0.0f, 20.0f};
        FPSmotor->stunY = 0.2f;
    }
    playSound(SoundBoltStart);
    Clip -= 1;
    if (policy_.dropLastRound && Clip <= 0 && AmmoPack >= 1) gunState = kReloadRequested;
}

void RifleParts::stepBolt(eng::ClipPlayer& player) {
    player.play();
    if (player.normalizedTime(BoltPose) > BoltTime && Shell && ShellSpawn && !boltout) {
        ejectCase();
        boltout = true;
        if (FPSmotor && Zooming) {
            FPSmotor->localCameraRotationOffset = {0.0f, 0.0f, -5.0f};
            FPSmotor->stunY = 0.1f;
        }
    }
    if (player.normalizedTime(BoltPose) > kChamberedAt) {
        gunState = kReady;
        AmmoIn = 1;
        player.crossFade(IdlePose);
        playSound(SoundBoltEnd);
    }
}

void RifleParts::stepReload(eng::ClipPlayer& player) {
    if (!player.hasClip(ReloadPose)) {
        gunState = kReady;
        return;
    }
    if (player.defaultClip() != ReloadPose) {
        player.setDefaultClip(ReloadPose);
        player.crossFade(ReloadPose, kClipFade);
    }
    if (player.normalizedTime(ReloadPose) <= kRefilledAt) return;
    gunState = kReady;
    refill();
    if (policy_.chamberOnRefill) AmmoIn = 1;
    if (Clip >= 1) {
        player.crossFade(IdlePose);
        playSound(SoundReloadEnd);
    }
}

bool RifleParts::refill() {
    if (InfinityAmmo) {
        Clip = ClipSize;
        return false;
    }
    if (AmmoPack >= ClipSize) {
        Clip = ClipSize;
        AmmoPack -= ClipSize;
        return true;
    }
    Clip = AmmoPack;
    AmmoPack = 0;
    return false;
}

// --- Model sway and drawing -------------------------------------------------------------------

void RifleParts::onFixedUpdate() {
    if (FPSmotor && Active) sway();
}

void RifleParts::sway() {
    const FPSController& aim = *FPSmotor;
    const eng::Time& clock = engine().time();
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
    const float y = std::cos(t * 10.0f * f) * 0.3f * a;
    const float x = std::sin(t * 5.0f * f) * 0.2f * a;
    const float step = clock.deltaTime;
    eng::Transform& model = transform();
    model.setLocalPosition(
        eng::math::lerp(model.localPosition(), positionTemp + eng::Vec3(x, y, 0.0f), step * 4.0f));
    const eng::Vec3 rest = eng::math::eulerAngles(rotationTemp);
    const eng::Vec3 turned{rest.x + aim.rotationDif.x, rest.y + aim.rotationDif.y,
                           rest.z + aim.direction.x * 7.0f};
    model.setLocalRotation(
        eng::math::nlerp(model.localRotation(), eng::math::euler(turned), step * 3.0f));
}

void RifleParts::onOverlay() {
    if (!Active || !NormalCamera || !NormalCamera->enabled()) return;
    eng::OverlayList* overlay = eng::OverlayList::find(engine());
    if (!overlay) return;
    const eng::Vec2 screen = engine().screenSize();
    if (Zooming && scopeShows()) {
        if (!CrosshairZoom) return;
        if (CrosshairImg) overlay->draw(centred(*CrosshairImg, screen), CrosshairImg);
        overlay->draw(scopeRect(screen), CrosshairZoom);
        return;
    }
    if (!CrosshairImg) return;
    overlay->setColor({1.0f, 1.0f, 1.0f, kCrosshairAlpha});
    overlay->draw(centred(*CrosshairImg, screen), CrosshairImg);
    overlay->setColor({1.0f, 1.0f, 1.0f, 1.0f});
}
