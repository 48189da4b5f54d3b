#include "RigLinks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <string>

namespace {

// The link of type L on the rig. A rig whose component of the expected class does not
// implement the link is a wiring fault that would otherwise skip the calls silently.
template <class L> L* findLink(const eng::GameObject* rig, const char* className) {
    if (!rig) return nullptr;
    for (const auto& c : rig->components())
        if (auto* link = dynamic_cast<L*>(c.get())) return link;
    if (rig->getComponentByName(className))
        eng::Log::warning(std::string(className) + " on \"" + rig->name() +
                          "\" does not take level play's requests; they are skipped.");
    return nullptr;
}

} // namespace

WeaponHandlerLink* WeaponHandlerLink::on(const eng::GameObject* rig) {
    return findLink<WeaponHandlerLink>(rig, "GunHanddle");
}

AimLink* AimLink::on(const eng::GameObject* rig) {
    return findLink<AimLink>(rig, "FPSController");
}
