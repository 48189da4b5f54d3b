#pragma once
// The kill as a clip on the desktop: a replay played headless, each frame that the kill camera
// films drawn offscreen and kept in an animated WebP; the last sequence of the run is the
// clip. Made from the replay in a process of its own, so the game's frames never wait on it.

#include "WebpClip.h"

#include <memory>
#include <string>

namespace eng {
class Engine;
namespace adsdk {
class AdSimulation;
}
} // namespace eng

namespace app {

/// How much smaller than the replay's screen a clip is drawn.
inline constexpr int kClipDownscale = 2;

class KillClipRecorder {
  public:
    /// A clip of `width` × `height` pixels.
    KillClipRecorder(int width, int height) : width_(width), height_(height) {}

    /// A frame has run, ending at `hostSeconds`: kept when the kill camera films it.
    void frame(const eng::Engine& engine, const eng::adsdk::AdSimulation& ads, double hostSeconds);
    /// Frames of the last sequence so far.
    int frames() const { return clip_ ? clip_->frames() : 0; }
    /// Writes the last sequence to `path`; the error, empty on success (a run without a kill
    /// camera has none to write).
    std::string write(const std::string& path);

  private:
    int width_, height_;
    std::unique_ptr<WebpClip> clip_;
    bool filming_ = false;
    double startSeconds_ = 0.0;
    double lastSeconds_ = 0.0;
    std::string renderError_;
};

/// True while the kill camera films its slow motion in `engine`.
bool killCameraFilming(const eng::Engine& engine);

} // namespace app
