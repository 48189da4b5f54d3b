#pragma once
// The engine's list of what can be seen: every live mesh renderer and environment. They enter
// when enabled on an active object and leave when disabled, deactivated or destroyed, so the
// renderer walks exactly the visible set without searching the scene each frame.

#include <vector>

namespace eng {

class Engine;
class Environment;
class MeshRenderer;

class RenderRegistry {
  public:
    /// The engine's registry, made on first use.
    static RenderRegistry& of(Engine& engine);
    /// The engine's registry, or nullptr when nothing has registered yet.
    static RenderRegistry* find(const Engine& engine);

    /// Live mesh renderers, in no fixed order.
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    /// The environment that went live last and still is, or nullptr.
    const Environment* environment() const {
        return environments_.empty() ? nullptr : environments_.back();
    }

    // --- Called by the components -------------------------------------------------------
    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    void add(Environment& environment);
    void remove(Environment& environment);

  private:
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<Environment*> environments_;
};

} // namespace eng
