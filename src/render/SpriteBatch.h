#pragma once
// Batched 2D drawing in screen pixels (origin top left, y down): tinted rectangles, rounded
// rectangles and circles by distance, textured quads and glyphs. Quads are queued until the
// texture changes or the batch ends; the vertex store keeps its size between frames.

#include "Gl.h"
#include "GlShader.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace eng {

class SpriteBatch {
  public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    /// Builds the program, buffers and the white texture; false with a log line.
    bool init();
    /// Starts a batch whose coordinates are reference pixels of `screen` size, drawn over a
    /// viewport of `viewportWidth` × `viewportHeight` pixels.
    void begin(Vec2 screen, int viewportWidth, int viewportHeight);
    /// Draws what is queued and ends the batch.
    void end();

    /// A filled rectangle; `radius` rounds the corners (pixels; half the height makes a pill,
    /// half a square's side a circle).
    void rect(const Rect& r, const Vec4& color, float radius = 0.0f);
    /// A rectangle outline `thickness` pixels wide, drawn inside r.
    void frame(const Rect& r, const Vec4& color, float thickness);
    /// A texture stretched over r, its texels uv0 to uv1 (0..1, v down), tinted.
    void image(const Rect& r, GLuint texture, const Vec4& tint, Vec2 uv0 = {0.0f, 0.0f},
               Vec2 uv1 = {1.0f, 1.0f}, float radius = 0.0f);
    /// A textured triangle (radial fills); points in pixels with their texel coordinates.
    void triangle(GLuint texture, const Vec4& tint, const Vec2 p[3], const Vec2 uv[3]);

    /// Screen pixels per reference pixel of the current batch (the smaller of x and y).
    float pixelScale() const { return pixelScale_; }
    /// Draw calls since the last begin.
    int drawCalls() const { return drawCalls_; }
    GLuint whiteTexture() const { return white_; }

  private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t color[4];
        float shape[4];
        float radius;
    };
    void use(GLuint texture);
    void push(float x, float y, float u, float v, const std::uint8_t c[4], const float shape[4],
              float radius);
    void flush();

    GlShader shader_;
    GLuint vao_ = 0, vbo_ = 0, white_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    float pixelScale_ = 1.0f;
    int drawCalls_ = 0;
    GLint uProjection_ = -1, uPixelScale_ = -1, uTexture_ = -1;
};

} // namespace eng
