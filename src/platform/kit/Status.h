#pragma once
// Damage holder of a character: its hit points, and at death the swap of the character for a
// dead body (a ragdoll template) that takes over its pose and the push of the killing shot.
//
// The dead body's rigid bodies receive the kept velocity as a force over one physics step
// (ForceMode::Force), so a part of mass m is knocked away at velocity × 0.02 / m.

#include "platform/core/Component.h"
#include "platform/core/Template.h"

#include <vector>

namespace eng {

class Status : public Component {
    ENG_COMPONENT(Status, Component)
  public:
    /// Seconds the dead body stays before it is removed.
    static constexpr float kDeadBodySeconds = 5.0f;

    /// Hit points; at 0 or below the holder is dead and takes no more damage.
    int HP = 100;
    /// Dead-body templates that a killing hit chooses among by its dead index.
    std::vector<Template> DeadBodies;
    /// Velocity of the last damaging hit, handed to the dead body.
    Vec3 Velocity{0.0f};

    /// Takes `damage` hit points and keeps `velocity`; at 0 or below spawns DeadBodies[deadIndex]
    /// (when there is one) in the holder's pose, points the action camera at it, removes it
    /// after 5 s, and removes the holder's own object at once (inactive at once, destroyed at
    /// the end of the frame). Nothing once dead.
    void ApplyDamage(int damage, const Vec3& velocity, int deadIndex);
    /// The dead body that replaced the holder, while it lasts.
    GameObject* deadBody() const { return deadBody_.get(); }

  private:
    void swapForDeadBody(const Template& body);

    Handle<GameObject> deadBody_;
};

} // namespace eng
