#pragma once
// What the engine hangs on Bullet's collision objects (physics room only).

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace eng::physics {

/// What a Bullet object's user pointer names (its user index).
enum ObjectKind { kKindCollider = 1, kKindBody = 2 };

/// Scene object of a Bullet object that the world made, or nullptr.
inline GameObject* ownerOf(const btCollisionObject* object) {
    switch (object->getUserIndex()) {
    case kKindCollider:
        return &static_cast<Collider*>(object->getUserPointer())->gameObject();
    case kKindBody:
        return &static_cast<Rigidbody*>(object->getUserPointer())->gameObject();
    default:
        return nullptr;
    }
}

/// True when `object` is `root` or lies below it.
inline bool inHierarchy(const GameObject* object, const GameObject& root) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

} // namespace eng::physics
