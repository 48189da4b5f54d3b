/*
 * Passes bullet events on to the action camera above this object; with no camera there, each hook
 * does nothing. The hooks apply no filter of their own, so asking caresFor first is up to the
 * caller.
 */
#include "ActionPreset.h"

#include "ActionCamera.h"
#include "Hit_Head.h"

namespace eng {

bool ActionPreset::caresFor(const AS_BulletHiter& receiver) const {
    // The cast also accepts subclasses of Hit_Head.
    return targets == Targets::AnyReceiver || dynamic_cast<const Hit_Head*>(&receiver) != nullptr;
}

void ActionPreset::Shoot(GameObject&) {
    // Filming starts only once the bullet is known to be heading for a receiver.
}

void ActionPreset::FirstDetected(GameObject& bullet, AS_BulletHiter& receiver, const Vec3& point) {
    if (ActionCamera* c = camera()) c->follow(*this, bullet, receiver, point);
}

void ActionPreset::TargetDetected(GameObject& bullet, AS_BulletHiter& receiver, const Vec3& point) {
    if (ActionCamera* c = camera()) c->follow(*this, bullet, receiver, point);
}

void ActionPreset::TargetHited(GameObject& bullet, AS_BulletHiter& receiver, const Vec3& point) {
    if (ActionCamera* c = camera()) c->impact(*this, bullet, receiver, point);
}

void ActionPreset::OnBulletDestroy() {
    if (ActionCamera* c = camera()) c->bulletEnded();
}

// Looked up afresh on each call, so no stale pointer is kept.
ActionCamera* ActionPreset::camera() const {
    return gameObject().getComponentInParent<ActionCamera>();
}

} // namespace eng
