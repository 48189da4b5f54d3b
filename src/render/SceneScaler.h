#pragma once
// The 3D part of a frame at a scale of its own: below 1 the cameras draw into an offscreen
// target of that share of the screen's width and height, which is then stretched over the
// framebuffer, and the widgets and text go on top at the full size. At 1 the cameras draw
// straight into the framebuffer.

#include "RenderTarget.h"

namespace eng {

class SceneScaler {
  public:
    /// Size the cameras draw at, pixels.
    struct Size {
        int width = 0, height = 0;
    };

    /// Starts the scene of a `width` × `height` frame at `scale` (clamped to 0.05 to 1): binds
    /// the target when scaled, and returns the size to draw at.
    Size begin(int width, int height, float scale);
    /// Stretches the scaled scene over the framebuffer bound at begin and binds it again.
    void end();
    /// Pixels of the last scene drawn.
    long pixels() const { return static_cast<long>(size_.width) * size_.height; }

  private:
    RenderTarget target_;
    Size size_;
    Size frame_;
    int outer_ = 0; // the framebuffer bound at begin
    bool scaled_ = false;
};

} // namespace eng
