/*
 * Keeps this environment listed in the engine's RenderRegistry from onEnable until onDisable, if a
 * registry exists by then.
 */
#include "Environment.h"

#include "Engine.h"
#include "RenderRegistry.h"

namespace eng {

void Environment::onEnable() {
    RenderRegistry::of(engine()).add(*this);
}

void Environment::onDisable() {
    if (RenderRegistry* r = RenderRegistry::find(engine())) r->remove(*this);
}

} // namespace eng
