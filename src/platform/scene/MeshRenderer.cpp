#include "MeshRenderer.h"

#include "RenderRegistry.h"
#include "platform/core/Engine.h"

namespace eng {

void MeshRenderer::onEnable() {
    RenderRegistry::of(engine()).add(*this);
}

void MeshRenderer::onDisable() {
    // find, not of: an engine being torn down must not grow a registry.
    if (RenderRegistry* r = RenderRegistry::find(engine())) r->remove(*this);
}

} // namespace eng
