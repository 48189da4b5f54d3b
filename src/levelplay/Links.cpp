#include "Links.h"

#include "platform/core/GameObject.h"

namespace {

// The first component of `object` that implements link L.
template <class L> L* findLink(const eng::GameObject* object) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (auto* link = dynamic_cast<L*>(c.get())) return link;
    return nullptr;
}

} // namespace

WeaponHandlerLink* WeaponHandlerLink::on(const eng::GameObject* rig) {
    return findLink<WeaponHandlerLink>(rig);
}

AimLink* AimLink::on(const eng::GameObject* rig) {
    return findLink<AimLink>(rig);
}

DriverLink* DriverLink::on(const eng::GameObject* truck) {
    return findLink<DriverLink>(truck);
}
