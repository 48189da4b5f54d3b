/*
 * Turns 2D shapes into one stream of triangles and sends it to the GPU in as few draws as the
 * texture order allows. After init, begin sets the projection and blend state, the shape calls
 * append vertices, and end draws the remainder. rect and frame end up in image, which like
 * triangle picks the texture through use and then queues corners with push. A change of texture
 * flushes the queue first, so shapes appear in call order, and grouping calls by texture saves
 * draws. Untextured shapes sample a 1x1 white texture and so share the same shader.
 */
#include "SpriteBatch.h"

#include "Shaders.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

namespace {

void toBytes(const Vec4& c, std::uint8_t out[4]) {
    for (int i = 0; i < 4; ++i) {
        float v = c[i] < 0.0f ? 0.0f : (c[i] > 1.0f ? 1.0f : c[i]);
        out[i] = static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    }
}

// With a buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset into that
// buffer.
const void* offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

// Needs the GL context to be current. Names still at 0 were never created and are skipped.
SpriteBatch::~SpriteBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (white_) glDeleteTextures(1, &white_);
}

bool SpriteBatch::init() {
    if (!shader_.build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment)) return false;
    uProjection_ = shader_.uniform("uProjection");
    uPixelScale_ = shader_.uniform("uPixelScale");
    uTexture_ = shader_.uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Must be bound before the attribute calls below, because each of them records the buffer
    // bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps bytes 0..255 to 0..1, so the shader sees a normal float colour from four bytes
    // per vertex.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, shape)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, radius)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only level 0 present the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    vertices_.reserve(6 * 1024);
    return true;
}

void SpriteBatch::begin(Vec2 screen, int viewportWidth, int viewportHeight) {
    // A screen size of zero or less on an axis falls back to the viewport, making one reference
    // pixel one screen pixel there.
    float w = screen.x > 0.0f ? screen.x : static_cast<float>(viewportWidth);
    float h = screen.y > 0.0f ? screen.y : static_cast<float>(viewportHeight);
    // An 800x600 screen on a 1600x900 viewport gives min(2, 1.5) = 1.5. The projection still
    // stretches each axis separately.
    pixelScale_ =
        std::min(static_cast<float>(viewportWidth) / w, static_cast<float>(viewportHeight) / h);
    Mat4 projection = glm::ortho(0.0f, w, h, 0.0f, -1.0f, 1.0f);
    shader_.use();
    glUniformMatrix4fv(uProjection_, 1, GL_FALSE, &projection[0][0]);
    glUniform1f(uPixelScale_, pixelScale_);
    glUniform1i(uTexture_, 0);
    // A y-down projection flips the winding: no culling in 2D.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one so that coverage isn't multiplied by itself: 0.5
    // drawn over 0 stores 0.5, not 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    vertices_.clear();
    texture_ = white_;
    drawCalls_ = 0;
}

void SpriteBatch::end() {
    flush();
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void SpriteBatch::rect(const Rect& r, const Vec4& color, float radius) {
    image(r, white_, color, {0.0f, 0.0f}, {1.0f, 1.0f}, radius);
}

void SpriteBatch::frame(const Rect& r, const Vec4& color, float t) {
    // Half the shorter side is the most a border can take before opposite strips overlap.
    t = std::min({t, r.width * 0.5f, r.height * 0.5f});
    if (t <= 0.0f) return;
    rect({r.x, r.y, r.width, t}, color);
    rect({r.x, r.y + r.height - t, r.width, t}, color);
    // The side strips run between the top and bottom ones, so no corner is blended twice with a
    // translucent colour. For a 100x40 frame with t = 5 they are 30 high; at height 0, image drops
    // them.
    rect({r.x, r.y + t, t, r.height - 2.0f * t}, color);
    rect({r.x + r.width - t, r.y + t, t, r.height - 2.0f * t}, color);
}

void SpriteBatch::image(const Rect& r, GLuint texture, const Vec4& tint, Vec2 uv0, Vec2 uv1,
                        float radius) {
    if (r.width <= 0.0f || r.height <= 0.0f || tint.w <= 0.0f) return;
    // Must come before the pushes: use may flush, and vertices queued earlier would otherwise be
    // drawn with the wrong texture.
    use(texture ? texture : white_);
    std::uint8_t c[4];
    toBytes(tint, c);
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The size check above keeps the upper bound positive, as std::clamp requires low <= high.
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // Each corner carries its signed offset from the centre plus the same half size. Interpolation
    // then gives every pixel its own offset while the half size stays constant.
    const float s00[4] = {-hw, -hh, hw, hh}, s10[4] = {hw, -hh, hw, hh};
    const float s11[4] = {hw, hh, hw, hh}, s01[4] = {-hw, hh, hw, hh};
    push(x0, y0, uv0.x, uv0.y, c, s00, radius);
    push(x1, y0, uv1.x, uv0.y, c, s10, radius);
    push(x1, y1, uv1.x, uv1.y, c, s11, radius);
    push(x0, y0, uv0.x, uv0.y, c, s00, radius);
    push(x1, y1, uv1.x, uv1.y, c, s11, radius);
    push(x0, y1, uv0.x, uv1.y, c, s01, radius);
}

void SpriteBatch::triangle(GLuint texture, const Vec4& tint, const Vec2 p[3], const Vec2 uv[3]) {
    if (tint.w <= 0.0f) return;
    use(texture ? texture : white_);
    std::uint8_t c[4];
    toBytes(tint, c);
    // Radius 0 makes the fragment shader skip the edge calculation, so the shape values are never
    // used.
    const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i)
        push(p[i].x, p[i].y, uv[i].x, uv[i].y, c, none, 0.0f);
}

void SpriteBatch::use(GLuint texture) {
    if (texture == texture_) return;
    flush();
    texture_ = texture;
}

void SpriteBatch::push(float x, float y, float u, float v, const std::uint8_t c[4],
                       const float shape[4], float radius) {
    Vertex vx{x,     y, u, v, {c[0], c[1], c[2], c[3]}, {shape[0], shape[1], shape[2], shape[3]},
              radius};
    vertices_.push_back(vx);
}

void SpriteBatch::flush() {
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Grows to at least double, so slowly rising loads don't resize each time: with 2400 bytes
    // held, a need of 2640 gives 4800.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    // Asking for fresh storage on every flush lets the driver keep the old block for draws still
    // in flight instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

} // namespace eng
