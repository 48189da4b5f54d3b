#include "Renderer.h"

#include "AdCardView.h"
#include "FontAtlas.h"
#include "Gl.h"
#include "ScreenPass.h"
#include "SpriteBatch.h"
#include "TextureCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Color.h"
#include "platform/scene/RenderRegistry.h"
#include "platform/ui/UiSystem.h"

namespace eng {

namespace {
// Textures nobody holds any more are freed this often (frames).
constexpr std::uint64_t kTextureSweepFrames = 300;
} // namespace

Renderer::Renderer()
    : batch_(std::make_unique<SpriteBatch>()), fonts_(std::make_unique<FontAtlas>()),
      textures_(std::make_unique<TextureCache>()),
      screen_(std::make_unique<ScreenPass>(*batch_, *fonts_, *textures_)) {}

Renderer::~Renderer() = default;

bool Renderer::init() {
#ifndef __EMSCRIPTEN__ // the browser's context is WebGL2 or none at all
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        Log::error("The renderer needs OpenGL 3.3; this context has version " +
                   std::to_string(epoxy_gl_version()));
        return false;
    }
#endif
    ready_ = scene_.init() && particles_.init() && batch_->init();
    fonts_->init();
    if (ready_) {
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        Log::info(std::string("Renderer ready on ") + (renderer ? renderer : "an unknown GPU"));
    }
    return ready_;
}

void Renderer::collectCameras(const Engine& engine) {
    cameras_.clear();
    if (const RenderRegistry* registry = RenderRegistry::find(engine))
        cameras_.assign(registry->cameras().begin(), registry->cameras().end());
    // Insertion sort: a handful of cameras, kept in scene order for equal depths.
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j)
            std::swap(cameras_[j - 1], cameras_[j]);
    // A camera that paints the sky covers all below it (the bullet-time camera over the view
    // and weapon cameras): those need not be drawn.
    for (std::size_t i = cameras_.size(); i-- > 1;) {
        if (cameras_[i]->clearsColor) {
            cameras_.erase(cameras_.begin(), cameras_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

void Renderer::drawBadge(Vec2 screen) {
    const float h = screen.y * 0.045f;
    const float w = h * (1.2f + 0.42f * static_cast<float>(badge_.size()));
    Rect r{h * 0.5f, h * 0.5f, w, h};
    batch_->rect(r, colorFromHex(0x1b2026, 0.85f), h * 0.25f);
    batch_->frame(r, colorFromHex(0xf2a531), 2.0f);
    screen_->drawText(badge_, h * 0.55f, true, r, 1, 1, colorFromHex(0xf2a531));
}

void Renderer::drawCard(Vec2 screen) {
    const float line = screen.y * 0.06f;
    const float w = std::min(screen.x * 0.8f, line * 12.0f);
    const float h = line * (static_cast<float>(card_.size()) + 1.0f);
    Rect box{(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, w, h};
    batch_->rect({0.0f, 0.0f, screen.x, screen.y}, colorFromHex(0x000000, 0.6f), 0.0f);
    batch_->rect(box, colorFromHex(0x1b2026, 0.95f), line * 0.3f);
    batch_->frame(box, colorFromHex(0xf2a531), 2.0f);
    for (std::size_t i = 0; i < card_.size(); ++i) {
        Rect row{box.x, box.y + line * (0.5f + static_cast<float>(i)), w, line};
        screen_->drawText(card_[i], line * 0.5f, i == 0, row, 1, 1,
                          i == 0 ? colorFromHex(0xf2a531) : colorFromHex(0xffffff));
    }
}

void Renderer::drawFrame(const Engine& engine, int width, int height) {
    if (!ready_ || width <= 0 || height <= 0) return;
    if (++frames_ % kTextureSweepFrames == 0) textures_->sweep();
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    scene_.gather(engine);
    collectCameras(engine);
    const SceneScaler::Size size = scaler_.begin(width, height, sceneScale_);
    bool first = true;
    float disc = 0.0f;
    const ParticleSystem* fx = ParticleSystem::find(engine);
    particleDrawCalls_ = particlesDrawn_ = 0;
    for (const Camera* c : cameras_) {
        if (c->viewDiscRadius > 0.0f) disc = c->viewDiscRadius;
        // The lowest camera always paints the sky; higher ones only when they clear.
        scene_.drawCamera(*c, size.width, size.height, first || c->clearsColor, disc);
        first = false;
        if (!fx) continue;
        particleDrawCalls_ +=
            particles_.draw(*fx, *c, size.width, size.height, scene_.environment());
        particlesDrawn_ += particles_.drawn();
    }
    scaler_.end();

    Vec2 screen = engine.screenSize();
    batch_->begin(screen, width, height);
    screen_->draw(engine);
    if (ads_) AdCardView::draw(*ads_, screen, UiSystem::find(engine), *batch_, *screen_);
    if (!badge_.empty()) drawBadge(screen);
    if (!card_.empty()) drawCard(screen);
    batch_->end();
    screenDrawCalls_ = batch_->drawCalls();
}

} // namespace eng
