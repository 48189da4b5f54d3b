#include "Environment.h"

#include "RenderRegistry.h"
#include "platform/core/Engine.h"

namespace eng {

void Environment::onEnable() {
    RenderRegistry::of(engine()).add(*this);
}

void Environment::onDisable() {
    if (RenderRegistry* r = RenderRegistry::find(engine())) r->remove(*this);
}

} // namespace eng
