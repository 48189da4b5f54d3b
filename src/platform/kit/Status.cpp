#include "Status.h"

#include "ActionCamera.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace eng {
namespace {

// Lays `to` out like `from`: every child with a matching name takes its local pose, down the
// whole hierarchy, so the dead body falls from the stance the character had.
void copyPose(const GameObject& from, GameObject& to) {
    for (const GameObject* part : from.children()) {
        GameObject* match = to.child(part->name());
        if (!match) continue;
        match->transform().setLocalPosition(part->transform().localPosition());
        match->transform().setLocalRotation(part->transform().localRotation());
        copyPose(*part, *match);
    }
}

} // namespace

void Status::ApplyDamage(int damage, const Vec3& velocity, int deadIndex) {
    if (HP <= 0) return;
    HP -= damage;
    Velocity = velocity;
    if (HP > 0) return;
    if (deadIndex < 0 || static_cast<std::size_t>(deadIndex) >= DeadBodies.size()) return;
    const Template& body = DeadBodies[static_cast<std::size_t>(deadIndex)];
    if (body) swapForDeadBody(body);
}

void Status::swapForDeadBody(const Template& body) {
    Engine& e = engine();
    const Transform& t = transform();
    GameObject* dead = e.spawn(body, t.position(), t.rotation());
    if (!dead) return;
    copyPose(gameObject(), *dead);
    for (Rigidbody* part : dead->getComponentsInChildren<Rigidbody>())
        part->addForce(Velocity);
    if (ActionCamera* camera = ActionCamera::find(e)) camera->focusOn(*dead);
    deadBody_ = dead;
    e.destroy(*dead, kDeadBodySeconds);
    // Out of the world now, not at the end of the frame: a physics step later in this frame
    // would otherwise shove the new body out of the old one's colliders.
    gameObject().setActive(false);
    e.destroy(gameObject());
}

} // namespace eng
