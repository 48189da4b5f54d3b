#pragma once
// Hit-receiver base: a component on a struck part of a character that the bullet hands its
// hits to. It leaves a decay effect at the hit and can play a hit sound there; subclasses
// turn hits into damage on the damage holder of `RootObject`.

#include "Projectile.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/physics/RaycastHit.h"

#include <vector>

namespace eng {

class AS_BulletHiter : public Component {
    ENG_COMPONENT(AS_BulletHiter, Component)
  public:
    /// Name of the temporary object that plays a hit sound.
    static constexpr const char* kSoundObjectName = "SoundHit";
    /// Seconds before that object is removed.
    static constexpr float kSoundSeconds = 3.0f;

    /// Impact effect that the bullet spawns where it strikes this receiver; may be empty.
    Template ParticleHit;
    /// Object whose damage holder takes the damage; the root of this hierarchy when empty.
    Handle<GameObject> RootObject;
    /// Effect left at the hit point along the shot; may be empty.
    Template DecayFX;
    /// Seconds before the decay effect is removed.
    float DecayDuration = 5.0f;
    /// Hit sounds; AddAudio plays one of them at random.
    std::vector<AudioClipPtr> Sounds;

    /// A bullet struck this receiver: spawns DecayFX at the point, aimed along the shot and
    /// tilted 0.2 down, and removes it after DecayDuration seconds.
    virtual void OnHit(const RaycastHit& hit, const Projectile& bullet);
    /// Plays one of Sounds at a world point through a temporary "SoundHit" object that is
    /// removed after 3 s; nothing without sounds.
    void AddAudio(const Vec3& point);

    void onCreate() override;

  protected:
    /// Seconds the body and head receivers keep their decay effect.
    static constexpr float kReceiverDecaySeconds = 10.0f;
    /// True when RootObject carries a damage holder.
    bool rootHasStatus() const;
    /// Hands `damage` to RootObject's damage holder with the shot's velocity (forward axis ×
    /// the bullet's push); nothing without a holder.
    void damageRoot(const Projectile& bullet, int damage, int deadIndex);
};

} // namespace eng
