#include "KillClipRecorder.h"

#include "platform/core/Engine.h"
#include "platform/kit/ActionCamera.h"
#include "platform/scene/Camera.h"
#include "render/OffscreenRender.h"

#include <cmath>

namespace app {

bool killCameraFilming(const eng::Engine& engine) {
    const eng::ActionCamera* action = eng::ActionCamera::find(engine);
    const eng::Camera* chase = action ? action->ownCamera() : nullptr;
    const float scale = engine.time().timeScale;
    return chase && chase->enabled() && scale > 0.0f && scale < 1.0f;
}

void KillClipRecorder::frame(const eng::Engine& engine, const eng::adsdk::AdSimulation& ads,
                             double hostSeconds) {
    const bool live = killCameraFilming(engine);
    if (live && !filming_) {
        // A new sequence: the clip is the last one the run films.
        clip_ = std::make_unique<WebpClip>(width_, height_);
        startSeconds_ = hostSeconds;
    }
    filming_ = live;
    if (!live || !renderError_.empty()) return;
    std::vector<std::uint8_t> rgba;
    if (!eng::renderSceneToPixels(engine, width_, height_, rgba, &ads) ||
        !clip_->add(rgba, static_cast<int>(std::lround((hostSeconds - startSeconds_) * 1000.0)))) {
        renderError_ = "a filmed frame could not be drawn or kept";
        return;
    }
    lastSeconds_ = hostSeconds;
}

std::string KillClipRecorder::write(const std::string& path) {
    if (!renderError_.empty()) return renderError_;
    if (!clip_) return "the run has no kill camera to make a clip of";
    // The last frame shows as long as the one before it did.
    const double frameSeconds =
        clip_->frames() > 1 ? (lastSeconds_ - startSeconds_) / (clip_->frames() - 1) : 0.04;
    return clip_->write(path, static_cast<int>(std::lround(
                                  (lastSeconds_ - startSeconds_ + frameSeconds) * 1000.0)));
}

} // namespace app
