#pragma once
// Draws a frame of the engine into the bound framebuffer: for each enabled camera in depth
// order, the sky and the meshes on its layers (a higher camera on top with its own depth; one
// that clears the colour hides, and so skips, the cameras below it),
// each followed by the particles on its layers, then the screen widgets, the frame's overlay list,
// the canvases above it (fades), and the simulated ads. It reads the scene and never writes to it.

#include "ParticlePass.h"
#include "ScenePass.h"
#include "SceneScaler.h"
#include "platform/core/MathUtil.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

namespace adsdk {
class AdSimulation;
}
class Camera;
class Engine;
class FontAtlas;
class ScreenPass;
class SpriteBatch;
class TextureCache;

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds programs, buffers and the font atlas in the current GL context (3.3 core);
    /// false with a log line when that fails. Missing fonts only leave text out.
    bool init();
    /// Draws one frame into the bound framebuffer of `width` × `height` pixels. Widgets and
    /// overlays are laid out for the engine's screen size and scaled to this one.
    void drawFrame(const Engine& engine, int width, int height);
    /// A small mark the host puts in the top left corner ("REPLAY"); empty for none.
    void setBadge(std::string text) { badge_ = std::move(text); }
    /// Lines the host shows on a card in the middle of the screen, the first as its title
    /// (what a run link's replay produced); empty for none.
    void setCard(std::vector<std::string> lines) { card_ = std::move(lines); }
    /// The ad simulation whose banners and full-screen card are drawn; nullptr for none.
    void setAdSimulation(const adsdk::AdSimulation* ads) { ads_ = ads; }

    /// Share of the frame's width and height that the 3D part is drawn at, 0.05 to 1 (1 by
    /// default); the widgets and text are drawn at the full size over it.
    void setSceneScale(float scale) { sceneScale_ = scale; }
    /// Pixels of the last frame's 3D part.
    long scenePixels() const { return scaler_.pixels(); }
    /// Counts of the last frame's 3D part.
    const SceneStats& sceneStats() const { return scene_.stats(); }
    /// Cameras drawn in the last frame, in order.
    const std::vector<const Camera*>& camerasDrawn() const { return cameras_; }
    /// Particle draw calls and particles drawn in the last frame, over all its cameras.
    int particleDrawCalls() const { return particleDrawCalls_; }
    int particlesDrawn() const { return particlesDrawn_; }
    /// 2D draw calls of the last frame.
    int screenDrawCalls() const { return screenDrawCalls_; }

  private:
    void collectCameras(const Engine& engine);
    void drawBadge(Vec2 screen);
    void drawCard(Vec2 screen);

    ScenePass scene_;
    ParticlePass particles_;
    SceneScaler scaler_;
    float sceneScale_ = 1.0f;
    std::unique_ptr<SpriteBatch> batch_;
    std::unique_ptr<FontAtlas> fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<ScreenPass> screen_;
    const adsdk::AdSimulation* ads_ = nullptr;
    std::string badge_;
    std::vector<std::string> card_;
    std::vector<const Camera*> cameras_;
    int screenDrawCalls_ = 0;
    int particleDrawCalls_ = 0;
    int particlesDrawn_ = 0;
    std::uint64_t frames_ = 0;
    bool ready_ = false;
};

} // namespace eng
