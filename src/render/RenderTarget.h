#pragma once
// An offscreen framebuffer: colour and depth of a fixed size, for screenshots without a
// visible window and for tests.

#include "Gl.h"

#include <cstdint>
#include <vector>

namespace eng {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Makes (or remakes) the buffers at `width` × `height` pixels; false when incomplete.
    bool create(int width, int height);
    /// Draws into this target from now on, over its whole size.
    void bind() const;
    /// Back to the window's framebuffer.
    static void unbind();
    int width() const { return width_; }
    /// The framebuffer object (0 before create).
    GLuint framebuffer() const { return fbo_; }
    int height() const { return height_; }

  private:
    void release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

/// Reads the bound framebuffer's `width` × `height` pixels as RGBA8, rows from the top.
void readPixelsTopDown(int width, int height, std::vector<std::uint8_t>& rgba);

} // namespace eng
