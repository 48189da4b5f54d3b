#pragma once
// The 3D part of a frame: the visible set gathered once, then per camera the sky, and every
// mesh renderer on the camera's layers inside its view, drawn instanced per mesh.

#include "Gl.h"
#include "GlShader.h"
#include "MeshGpuCache.h"
#include "platform/scene/EnvironmentSettings.h"

#include <array>
#include <cstdint>
#include <vector>

namespace eng {

class Camera;
class Engine;

/// Counts of the last frame, for tests and benchmarks.
struct SceneStats {
    int drawCalls = 0;
    int instances = 0;
    long triangles = 0;
    int culled = 0;
};

class ScenePass {
  public:
    ScenePass() = default;
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    /// Builds the programs and buffers in the current GL context; false with a log line.
    bool init();
    /// Reads the live mesh renderers and the environment of the frame; resets the stats.
    void gather(const Engine& engine);
    /// Draws what `camera` sees into the bound framebuffer of `width` × `height` pixels. With
    /// `clearColor` the sky is painted first; the depth buffer is always cleared. With `disc`
    /// above 0 only the disc of that radius (a share of the height) at the centre is drawn.
    void drawCamera(const Camera& camera, int width, int height, bool clearColor,
                    float disc = 0.0f);
    /// The environment of the frame (the scene's, or the defaults).
    const EnvironmentSettings& environment() const { return env_; }
    const SceneStats& stats() const { return stats_; }

  private:
    /// Round primitives far away draw with fewer faces: full, medium, coarse and tiny detail;
    /// custom meshes with coarser versions use them from the coarse level on.
    static constexpr int kDetailLevels = 4;

    struct Item {
        float row[3][4];
        Vec3 center;
        float radius;
        int mesh[kDetailLevels];
        std::uint32_t layerBit;
        std::uint8_t color[4];
        bool lit;
        std::uint8_t rim;
        bool mirrored;
    };
    struct Bucket {
        std::vector<MeshInstance> opaque, mirrored, blended;
        bool used = false;
    };
    struct Range {
        int mesh;
        std::size_t first;
        std::size_t count;
    };

    void drawSky(const Camera& camera, float tanHalf, float aspect);
    void maskOutsideDisc(int width, int height, float disc);
    void upload();
    void drawRanges(const std::vector<Range>& ranges);

    int gpuMesh(PrimitiveShape shape, int level);

    std::array<std::array<MeshPtr, kDetailLevels>, kPrimitiveShapeCount> details_;
    GlShader meshShader_;
    GlShader skyShader_;
    GlShader maskShader_;
    GLint maskDisc_ = -1;
    GLuint skyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    MeshGpuCache meshes_;
    std::vector<Item> items_;
    std::vector<Bucket> buckets_;
    std::vector<int> used_;
    std::vector<MeshInstance> staging_;
    std::vector<Range> opaqueRanges_, mirroredRanges_, blendedRanges_;
    EnvironmentSettings env_;
    SceneStats stats_;
    std::uint64_t frames_ = 0;
    struct {
        GLint viewProj, eye, sunDir, sunColor, ambientSky, ambientGround, fogColor, fogRange;
    } mu_{};
    struct {
        GLint forward, right, up, top, horizon, power, sunDir, sunColor, glow;
    } su_{};
};

} // namespace eng
