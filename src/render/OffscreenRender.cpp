/*
 * Draws engine frames through one hidden window, renderer and target, shared by all calls. ready()
 * creates the window and renderer on first use and makes the context current on later ones; the
 * frame is then drawn into the target and read back, and the PNG variant passes the pixels to
 * writePng(). A failed setup is remembered until shutdownOffscreenRenderer() clears it.
 */
#include "OffscreenRender.h"

#include "GlWindow.h"
#include "PngWriter.h"
#include "RenderTarget.h"
#include "Renderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <memory>

namespace eng {

namespace {

struct Offscreen {
    // Declared first and so destroyed last, after the objects that live in its context.
    GlWindow window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RenderTarget> target;
    bool failed = false;

    ~Offscreen() {
        if (window.isOpen()) {
            window.makeCurrent(); // GL objects go with the context they were made in
            target.reset();
            renderer.reset();
        }
    }
};

std::unique_ptr<Offscreen>& offscreen() {
    static std::unique_ptr<Offscreen> instance;
    return instance;
}

Offscreen* ready() {
    auto& o = offscreen();
    if (o) {
        // No second attempt is made after a failure, so its cause is logged once and not for every
        // frame.
        if (o->failed) return nullptr;
        o->window.makeCurrent();
        return o.get();
    }
    o = std::make_unique<Offscreen>();
    GlWindowConfig config;
    config.title = "Longshot offscreen";
    // The window's size does not limit the frame, which is drawn into the separate target.
    config.width = config.height = 64;
    config.hidden = true;
    config.resizable = false;
    config.vsync = false;
    std::string error;
    if (!o->window.open(config, error)) {
        Log::error("Offscreen drawing unavailable: " + error);
        o->failed = true;
        return nullptr;
    }
    o->renderer = std::make_unique<Renderer>();
    if (!o->renderer->init()) {
        o->failed = true;
        return nullptr;
    }
    o->target = std::make_unique<RenderTarget>();
    return o.get();
}

} // namespace

bool renderSceneToPixels(const Engine& engine, int width, int height,
                         std::vector<std::uint8_t>& rgba, const adsdk::AdSimulation* ads) {
    // Cleared first, so a refused or failed call does not hand back old pixels.
    rgba.clear();
    if (width <= 0 || height <= 0) {
        Log::error("Offscreen frame of " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels refused");
        return false;
    }
    Offscreen* o = ready();
    if (!o) return false;
    // The target is reused while the size stays the same. After a failed create() its size is 0 by
    // 0, so the next call tries again.
    if ((o->target->width() != width || o->target->height() != height) &&
        !o->target->create(width, height))
        return false;
    o->target->bind();
    o->renderer->setAdSimulation(ads);
    o->renderer->drawFrame(engine, width, height);
    // Has to come before unbind(), since it reads from the framebuffer bound at the time.
    readPixelsTopDown(width, height, rgba);
    RenderTarget::unbind();
    return true;
}

bool renderSceneToPng(Engine& engine, int width, int height, const std::string& file,
                      const adsdk::AdSimulation* ads) {
    std::vector<std::uint8_t> rgba;
    if (!renderSceneToPixels(engine, width, height, rgba, ads)) return false;
    return writePng(file, width, height, rgba);
}

void shutdownOffscreenRenderer() {
    // The next draw sets everything up anew, also after an earlier failure.
    offscreen().reset();
}

} // namespace eng
