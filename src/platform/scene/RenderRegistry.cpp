#include "RenderRegistry.h"

#include "MeshRenderer.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <memory>

namespace eng {

RenderRegistry& RenderRegistry::of(Engine& engine) {
    if (RenderRegistry* r = engine.service<RenderRegistry>()) return *r;
    return engine.addService(std::make_unique<RenderRegistry>());
}

RenderRegistry* RenderRegistry::find(const Engine& engine) {
    return engine.service<RenderRegistry>();
}

void RenderRegistry::add(MeshRenderer& renderer) {
    if (renderer.registrySlot_ >= 0) return;
    renderer.registrySlot_ = static_cast<int>(meshRenderers_.size());
    meshRenderers_.push_back(&renderer);
}

void RenderRegistry::remove(MeshRenderer& renderer) {
    int slot = renderer.registrySlot_;
    if (slot < 0 || slot >= static_cast<int>(meshRenderers_.size()) ||
        meshRenderers_[static_cast<std::size_t>(slot)] != &renderer)
        return;
    MeshRenderer* last = meshRenderers_.back();
    meshRenderers_[static_cast<std::size_t>(slot)] = last;
    last->registrySlot_ = slot;
    meshRenderers_.pop_back();
    renderer.registrySlot_ = -1;
}

void RenderRegistry::add(Environment& environment) {
    remove(environment);
    environments_.push_back(&environment);
}

void RenderRegistry::remove(Environment& environment) {
    std::erase(environments_, &environment);
}

// Cameras and canvases are few; their lists keep the order in which they went live.
void RenderRegistry::add(Camera& camera) {
    remove(camera);
    cameras_.push_back(&camera);
}

void RenderRegistry::remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

void RenderRegistry::add(Canvas& canvas) {
    remove(canvas);
    canvases_.push_back(&canvas);
}

void RenderRegistry::remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

} // namespace eng
