#pragma once
// The 3D part of a frame: the visible set gathered once, then per camera that paints the sky the
// sun's shadow map fitted to its view, then the sky and every mesh renderer on the camera's
// layers inside its view, drawn instanced per mesh. Cameras drawn on top reuse that map.

#include "Gl.h"
#include "GlShader.h"
#include "MeshGpuCache.h"
#include "ShadowMap.h"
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
    /// Of the draw calls and triangles above, those into the shadow map.
    int shadowDrawCalls = 0;
    long shadowTriangles = 0;
    /// Meshes drawn into the shadow map.
    int shadowCasters = 0;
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
        bool casts;
    };
    struct Bucket {
        std::vector<MeshInstance> opaque, mirrored, blended, casters;
        bool used = false;
    };
    struct Range {
        int mesh;
        std::size_t first;
        std::size_t count;
    };

    /// Detail level of a shape `pixels` in radius on screen.
    static int detailFor(float pixels);
    /// Fits the map to the camera's view and draws its casters into it; false when no shadows.
    bool drawShadows(const Camera& camera, float tanHalf, float aspect, float pixelsPerUnit);
    void setShadowUniforms();
    void drawSky(const Camera& camera, float tanHalf, float aspect);
    void maskOutsideDisc(int width, int height, float disc);
    void upload();
    void drawRanges(const std::vector<Range>& ranges);
    Bucket& bucketOf(int mesh);

    int gpuMesh(PrimitiveShape shape, int level);

    std::array<std::array<MeshPtr, kDetailLevels>, kPrimitiveShapeCount> details_;
    GlShader meshShader_;
    GlShader skyShader_;
    GlShader maskShader_;
    GlShader shadowShader_;
    GLint shadowViewProj_ = -1;
    ShadowMap shadowMap_;
    bool shadowsReady_ = false;    // the map could be made at init
    bool shadowThisFrame_ = false; // drawn this frame, for the cameras on top
    Mat4 shadowMatrix_{1.0f};      // world to map texture space
    float shadowTexel_ = 0.0f;     // world units
    float shadowDistance_ = 0.0f;
    float shadowSoftening_ = 0.0f;
    float shadowDepthSpan_ = 1.0f; // world units of the map's depth range
    GLint maskDisc_ = -1;
    GLuint skyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    MeshGpuCache meshes_;
    std::vector<Item> items_;
    std::vector<Bucket> buckets_;
    std::vector<int> used_;
    std::vector<MeshInstance> staging_;
    std::vector<Range> opaqueRanges_, mirroredRanges_, blendedRanges_, casterRanges_;
    EnvironmentSettings env_;
    SceneStats stats_;
    std::uint64_t frames_ = 0;
    struct {
        GLint viewProj, eye, sunDir, sunColor, ambientSky, ambientGround, fogColor, fogRange;
        GLint rimColor, contact, shadow, shadowMap, shadowInfo, shadowBias;
    } mu_{};
    struct {
        GLint forward, right, up, top, horizon, power, sunDir, sunColor, glow, disc, cloudColor,
            cloud;
    } su_{};
    float cloudDrift_ = 0.0f;
};

} // namespace eng
