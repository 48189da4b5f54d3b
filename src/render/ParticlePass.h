#pragma once
// The engine's particles in a camera's view: camera-facing quads (puffs round, streaks along
// their flight) built on the CPU each frame, drawn after the camera's meshes against its depth
// without writing it, in one batch per blend mode (covering, then adding light).

#include "Gl.h"
#include "GlShader.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/EnvironmentSettings.h"

#include <cstdint>
#include <vector>

namespace eng {

class Camera;
class ParticleSystem;

class ParticlePass {
  public:
    ParticlePass() = default;
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    /// Builds the program and buffers in the current GL context; false with a log line.
    bool init();
    /// Draws the particles on `camera`'s layers into the bound framebuffer of `width` ×
    /// `height` pixels over what the camera drew, fogged as `env` says; gives the draw calls.
    int draw(const ParticleSystem& particles, const Camera& camera, int width, int height,
             const EnvironmentSettings& env);
    /// Particles drawn by the last call.
    int drawn() const { return drawn_; }

  private:
    struct Vertex {
        float x, y, z;
        float u, v;
        std::uint8_t color[4];
    };
    void quad(const Vec3& a, const Vec3& b, const Vec3& side, float streak, const Vec4& color);
    int flush(std::size_t first, std::size_t count);

    GlShader shader_;
    GLint uViewProj_ = -1, uEye_ = -1, uFogColor_ = -1, uFogRange_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    int drawn_ = 0;
};

} // namespace eng
