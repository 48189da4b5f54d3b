/*
 * Holds the reactions that struck parts share: a decay effect along the shot, a one-off sound at a
 * point, and damage handed to the `Status` on `RootObject`. The base `OnHit` does no more than
 * leave the effect; sound and damage are separate steps that happen when `AddAudio` and
 * `damageRoot` are called. Effect and sound objects are given their removal time as soon as they
 * are set up.
 */
#include "AS_BulletHiter.h"

#include "Status.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace eng {

void AS_BulletHiter::onCreate() {
    // Only an empty handle is filled in, so a root chosen beforehand stays.
    if (!RootObject) RootObject = &transform().root().gameObject();
}

void AS_BulletHiter::OnHit(const RaycastHit& hit, const Projectile& bullet) {
    if (!DecayFX) return;
    // For a level shot the slope of 0.2 aims the effect about 11 degrees below the flight line.
    Vec3 aim = bullet.projectileObject().transform().forward() - kVecUp * 0.2f;
    GameObject* fx = engine().spawn(DecayFX, hit.point, math::lookRotation(aim));
    if (fx) engine().destroy(*fx, DecayDuration);
}

void AS_BulletHiter::AddAudio(const Vec3& point) {
    if (Sounds.empty()) return;
    Engine& e = engine();
    // The index relies on `range` leaving out its upper bound: with 3 sounds, a pick of 3 would
    // read past the end.
    int pick = e.random().range(0, static_cast<int>(Sounds.size()));
    const AudioClipPtr& clip = Sounds[static_cast<std::size_t>(pick)];
    if (!clip) return;
    GameObject& object = e.createObject(kSoundObjectName);
    object.transform().setPosition(point);
    auto& source = object.addComponent<AudioSource>();
    source.setPlayOnAwake(false);
    source.setSpatial(true);
    source.setClip(clip);
    source.play();
    e.destroy(object, kSoundSeconds);
}

bool AS_BulletHiter::rootHasStatus() const {
    return RootObject && RootObject->getComponent<Status>() != nullptr;
}

void AS_BulletHiter::damageRoot(const Projectile& bullet, int damage, int deadIndex) {
    Status* status = RootObject ? RootObject->getComponent<Status>() : nullptr;
    if (!status) return;
    Vec3 velocity = bullet.projectileObject().transform().forward() * bullet.projectileHitForce();
    status->ApplyDamage(damage, velocity, deadIndex);
}

} // namespace eng
