#pragma once
// A small scene drawn offscreen and read back pixel by pixel. Tests skip when no display can
// be opened (the CI runs them under a virtual one).

#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Environment.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/UiSystem.h"
#include "render/GlWindow.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"

#include <SDL.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace rtest {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

struct Px {
    int r, g, b;
};

inline bool displayAvailable() {
    static const bool available = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return true;
    }();
    return available;
}

/// One hidden window, context, renderer and target for a whole suite: building the programs
/// is the slow part of a first frame.
struct Gpu {
    eng::GlWindow window;
    eng::Renderer renderer;
    eng::RenderTarget target;
};

class RenderFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!displayAvailable()) return;
        gpu_ = new Gpu;
        eng::GlWindowConfig config;
        config.hidden = true;
        config.vsync = false;
        std::string error;
        if (!gpu_->window.open(config, error) || !gpu_->renderer.init() ||
            !gpu_->target.create(kWidth, kHeight)) {
            ADD_FAILURE() << "a display but no drawing: " << error;
        }
    }
    static void TearDownTestSuite() {
        if (gpu_ && gpu_->window.isOpen()) gpu_->window.makeCurrent();
        delete gpu_; // renderer and target go before the window (member order)
        gpu_ = nullptr;
    }
    static eng::Renderer& renderer() { return gpu_->renderer; }

    void SetUp() override {
        if (!displayAvailable()) GTEST_SKIP() << "no display to draw on";
        ASSERT_NE(gpu_, nullptr);
        engine.setScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        engine.scenes().addScene("fixture", [](eng::Scene&) {});
        engine.scenes().load(0);
        engine.flush();
        eng::UiSystem::install(engine);
    }

    /// A camera at `position` looking along +z.
    eng::Camera& camera(eng::Vec3 position = {0.0f, 0.0f, 0.0f}, float depth = 0.0f) {
        auto& o = engine.createObject("camera");
        o.transform().setPosition(position);
        auto& c = o.addComponent<eng::Camera>();
        c.depth = depth;
        return c;
    }

    eng::MeshRenderer& shape(eng::PrimitiveShape kind, eng::Vec3 position, eng::Vec4 color,
                             eng::Vec3 scale = eng::Vec3(1.0f), int layer = 0) {
        auto& o = engine.createObject("shape");
        o.transform().setPosition(position);
        o.transform().setLocalScale(scale);
        o.setLayer(layer);
        return o.addComponent<eng::MeshRenderer>(kind, color);
    }

    /// A still, fog-free, shadowless light without clouds: sun straight from behind the camera.
    eng::Environment& plainLight() {
        auto& env = engine.createObject("environment").addComponent<eng::Environment>();
        env.fogEnabled = false;
        env.shadows = false;
        env.cloudCover = 0.0f;
        env.contactShade = 0.0f;
        env.sunDirection = {0.0f, 0.0f, 1.0f};
        return env;
    }

    /// Draws the frame offscreen and keeps its pixels.
    void draw() {
        engine.flush();
        gpu_->window.makeCurrent();
        gpu_->target.bind();
        gpu_->renderer.drawFrame(engine, kWidth, kHeight);
        eng::readPixelsTopDown(kWidth, kHeight, pixels);
        eng::RenderTarget::unbind();
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    }

    Px at(int x, int y) const {
        std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Px center() const { return at(kWidth / 2, kHeight / 2); }

    eng::Engine engine;
    std::vector<std::uint8_t> pixels;
    static inline Gpu* gpu_ = nullptr;
};

inline bool near(Px p, int r, int g, int b, int tolerance = 6) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
           std::abs(p.b - b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, Px p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

} // namespace rtest
