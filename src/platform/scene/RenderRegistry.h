#pragma once
// The engine's list of what can be seen and what sees: every live mesh renderer, environment,
// camera and canvas. They enter when enabled on an active object and leave when disabled,
// deactivated or destroyed, so the renderer and the UI walk exactly the live set without
// searching the scene each frame.

#include <vector>

namespace eng {

class Camera;
class Canvas;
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

    /// Live cameras, in the order they went live.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    /// Live canvases, in the order they went live.
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // --- Called by the components -------------------------------------------------------
    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    void add(Environment& environment);
    void remove(Environment& environment);
    void add(Camera& camera);
    void remove(Camera& camera);
    void add(Canvas& canvas);
    void remove(Canvas& canvas);

  private:
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<Environment*> environments_;
    std::vector<Camera*> cameras_;
    std::vector<Canvas*> canvases_;
};

} // namespace eng
