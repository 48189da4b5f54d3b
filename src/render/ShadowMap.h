#pragma once
// The sun's depth map: a square depth texture with comparison sampling (soft edges come from
// filtered, offset taps in the mesh shader) and the framebuffer that draws into it.

#include "Gl.h"

namespace eng {

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Makes the texture of `size` texels a side and its framebuffer in the current context;
    /// false with a log line when the context cannot draw into it.
    bool init(int size);
    /// Binds the map's framebuffer and viewport and clears its depth (scissor off), remembering
    /// the framebuffer and viewport bound before.
    void begin();
    /// Binds again the framebuffer and viewport that begin() found.
    void end();
    /// Binds the depth texture to texture unit `unit`.
    void bindTexture(int unit) const;
    /// Texels a side; 0 before init().
    int size() const { return size_; }

  private:
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
    int size_ = 0;
    GLint previousFbo_ = 0;
    GLint previousViewport_[4] = {0, 0, 0, 0};
};

} // namespace eng
