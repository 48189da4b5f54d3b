#pragma once
// A preset of the bullet-time action camera: which hits it cares for and how it films them.
// Presets sit on the action camera's object or its children; a disabled preset is never
// chosen. The bullet calls the hooks; this preset hands what it cares for to its camera.
// Subclasses may film differently by overriding the hooks.

#include "platform/core/Component.h"

namespace eng {

class ActionCamera;
class AS_BulletHiter;

class ActionPreset : public Component {
    ENG_COMPONENT(ActionPreset, Component)
  public:
    /// Which receivers start bullet time.
    enum class Targets { Heads, AnyReceiver };

    Targets targets = Targets::Heads;
    /// Time scale while the camera follows and holds.
    float timeScale = 0.25f;
    /// Distance behind the bullet, units.
    float followDistance = 2.5f;
    /// Distance to the bullet's right, units.
    float sideOffset = 1.0f;
    /// Height above the bullet's line, units.
    float heightOffset = 0.35f;
    /// Real seconds the camera holds on the impact.
    float holdSeconds = 0.75f;

    /// True when a strike on `receiver` is worth bullet time.
    virtual bool caresFor(const AS_BulletHiter& receiver) const;

    /// A bullet has been fired.
    virtual void Shoot(GameObject& bullet);
    /// The bullet's first look-ahead found a receiver at `point`.
    virtual void FirstDetected(GameObject& bullet, AS_BulletHiter& receiver, const Vec3& point);
    /// A later look-ahead found a receiver at `point`.
    virtual void TargetDetected(GameObject& bullet, AS_BulletHiter& receiver, const Vec3& point);
    /// The bullet strikes a receiver at `point` (called before the receiver's OnHit).
    virtual void TargetHited(GameObject& bullet, AS_BulletHiter& receiver, const Vec3& point);
    /// A bullet has ended.
    virtual void OnBulletDestroy();

    /// The action camera this preset belongs to (on its object or above), or nullptr.
    ActionCamera* camera() const;
};

} // namespace eng
