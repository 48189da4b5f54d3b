#include "ScenePass.h"

#include "Shaders.h"
#include "ShadowFit.h"
#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Environment.h"
#include "platform/scene/MeshBuilder.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Meshes nobody holds any more are freed this often (frames).
constexpr std::uint64_t kSweepFrames = 300;
// Shapes smaller than this on screen (radius, pixels) are not drawn at all.
constexpr float kMinPixelRadius = 0.3f;
// Radii on screen (pixels) from which round shapes get each level of detail, and the
// segments and rings of each level.
constexpr float kDetailPixels[] = {28.0f, 10.0f, 4.0f, 0.0f};
constexpr int kDetailSegments[] = {MeshBuilder::kRoundSegments, 8, 6, 5};
constexpr int kDetailRings[] = {MeshBuilder::kSphereRings, 6, 4, 2};

// The sun's map: texels a side (1024 costs the software rasteriser less than 2048, and the
// scope's fit still gives a soldier texels of his own), the texture unit it is read from, and how
// far sunwards of the view casters may stand (long shadows of a low sun off tall ridges), units.
constexpr int kShadowMapSize = 1024;
constexpr int kShadowUnit = 1;
constexpr float kShadowReach = 260.0f;
// Shadows fade out over the last share of their stretch.
constexpr float kShadowFade = 0.2f;
// Casters smaller than this in the map (radius, texels) leave no mark worth drawing.
constexpr float kMinCasterTexels = 0.35f;
// Long hills throw none: their shadows would fall on the hills beyond the field, and they are
// the map's costliest casters (radius, units).
constexpr float kMaxCasterRadius = 60.0f;
// Nor do casters smaller than this on screen (radius, pixels).
constexpr float kMinCasterPixels = 1.5f;
// Widening of the shadow's taps per unit of distance, per unit of the view's half-angle tangent.
constexpr float kShadowSoftening = 0.02f;
// Clouds drift this many cloud-layer units a second.
constexpr float kCloudDrift = 0.004f;

bool isRound(PrimitiveShape s) {
    return s != PrimitiveShape::Box && s != PrimitiveShape::Plane;
}

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5, so 128. An alpha of 0.999 becomes 255 and
// so counts as opaque in drawCamera.
std::uint8_t toByte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

Vec3 linear(const Vec4& srgb) {
    return {std::pow(srgb.x, 2.2f), std::pow(srgb.y, 2.2f), std::pow(srgb.z, 2.2f)};
}

// A zero, tiny, infinite or NaN length gives the fallback; NaN already fails the first comparison.
Vec3 unitOr(const Vec3& v, const Vec3& fallback) {
    float len = glm::length(v);
    return len > 1e-6f && std::isfinite(len) ? v / len : fallback;
}

} // namespace

ScenePass::~ScenePass() {
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool ScenePass::init() {
    if (!meshShader_.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment)) return false;
    if (!skyShader_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment)) return false;
    if (!maskShader_.build("disc mask", shaders::kDiscMaskVertex, shaders::kDiscMaskFragment))
        return false;
    if (!shadowShader_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment))
        return false;
    maskDisc_ = maskShader_.uniform("uDisc");
    shadowViewProj_ = shadowShader_.uniform("uLightViewProj");
    mu_ = {meshShader_.uniform("uViewProj"),   meshShader_.uniform("uEye"),
           meshShader_.uniform("uSunDir"),     meshShader_.uniform("uSunColor"),
           meshShader_.uniform("uAmbientSky"), meshShader_.uniform("uAmbientGround"),
           meshShader_.uniform("uFogColor"),   meshShader_.uniform("uFogRange"),
           meshShader_.uniform("uRimColor"),   meshShader_.uniform("uContact"),
           meshShader_.uniform("uShadow"),     meshShader_.uniform("uShadowMap"),
           meshShader_.uniform("uShadowInfo"), meshShader_.uniform("uShadowBias")};
    su_ = {skyShader_.uniform("uForward"),    skyShader_.uniform("uRight"),
           skyShader_.uniform("uUp"),         skyShader_.uniform("uTop"),
           skyShader_.uniform("uHorizon"),    skyShader_.uniform("uPower"),
           skyShader_.uniform("uSunDir"),     skyShader_.uniform("uSunColor"),
           skyShader_.uniform("uGlow"),       skyShader_.uniform("uDisc"),
           skyShader_.uniform("uCloudColor"), skyShader_.uniform("uCloud")};
    shadowsReady_ = shadowMap_.init(kShadowMapSize);
    meshShader_.use();
    glUniform1i(mu_.shadowMap, kShadowUnit);
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceBuffer_);
    meshes_.setInstanceBuffer(instanceBuffer_);
    for (int i = 0; i < kPrimitiveShapeCount; ++i) {
        auto shape = static_cast<PrimitiveShape>(i);
        auto& levels = details_[static_cast<std::size_t>(i)];
        levels[0] = Mesh::primitive(shape);
        for (int level = 1; level < kDetailLevels; ++level) {
            if (!isRound(shape)) {
                levels[static_cast<std::size_t>(level)] = levels[0];
                continue;
            }
            MeshBuilder b;
            b.setRoundDetail(kDetailSegments[level], kDetailRings[level]);
            b.addShape(shape, Mat4(1.0f));
            levels[static_cast<std::size_t>(level)] = b.build(levels[0]->name() + " lod");
        }
    }
    return true;
}

int ScenePass::gpuMesh(PrimitiveShape shape, int level) {
    auto s = static_cast<std::size_t>(shape);
    if (s >= details_.size()) s = 0;
    return meshes_.get(details_[s][static_cast<std::size_t>(level)]);
}

void ScenePass::gather(const Engine& engine) {
    stats_ = {};
    if (++frames_ % kSweepFrames == 0 && meshes_.sweep()) buckets_.clear(); // indices moved
    const RenderRegistry* registry = RenderRegistry::find(engine);
    const Environment* env = registry ? registry->environment() : nullptr;
    env_ = env ? env->settings() : EnvironmentSettings{};
    cloudDrift_ = static_cast<float>(std::fmod(engine.time().time * kCloudDrift, 1000.0));
    shadowThisFrame_ = false;
    items_.clear();
    if (!registry) return;
    for (const MeshRenderer* r : registry->meshRenderers()) {
        if (r->color.w <= 0.0f) continue;
        const MeshPtr& mesh = r->mesh ? r->mesh : Mesh::primitive(r->shape);
        if (mesh->indices().empty()) continue;
        Mat4 m = r->transform().localToWorld();
        Item it;
        it.mesh[0] = meshes_.get(mesh);
        // A custom mesh keeps its whole shape a level longer than a primitive (its parts are
        // smaller than its bounds), then its coarser versions take over, the coarsest for the
        // rest; without any it draws whole at every size.
        const std::vector<MeshPtr>& coarser = mesh->coarser();
        for (int level = 1; level < kDetailLevels; ++level) {
            if (!r->mesh) {
                it.mesh[level] = gpuMesh(r->shape, level);
            } else if (level == 1 || coarser.empty()) {
                it.mesh[level] = it.mesh[0];
            } else {
                const auto lower =
                    std::min(static_cast<std::size_t>(level - 2), coarser.size() - 1);
                it.mesh[level] = meshes_.get(coarser[lower]);
            }
        }
        const MeshGpuCache::Entry& e = meshes_.entry(it.mesh[0]);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                it.row[row][col] = m[col][row];
        it.center = Vec3(m * Vec4(e.boundsCenter, 1.0f));
        float scale =
            std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        it.radius = e.boundsRadius * scale;
        it.layerBit = 1u << (static_cast<unsigned>(r->gameObject().layer()) & 31u);
        for (int c = 0; c < 4; ++c)
            it.color[c] = toByte(r->color[c]);
        it.lit = r->lit;
        it.rim = toByte(r->rimLight);
        it.mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
        it.casts = r->lit && r->castsShadow && it.color[3] == 255;
        if (!std::isfinite(it.radius) || !std::isfinite(it.center.x + it.center.y + it.center.z))
            continue;
        items_.push_back(it);
    }
}

void ScenePass::drawCamera(const Camera& camera, int width, int height, bool clearColor,
                           float disc) {
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    Mat4 view = camera.view();
    Mat4 proj = camera.projection(aspect > 0.0f ? aspect : 1.0f);
    // Pixels of screen radius per unit of world radius at unit distance.
    float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    float pixelsPerUnit = static_cast<float>(height) * 0.5f / tanHalf;
    Mat4 viewProj = proj * view;
    Vec3 eye = camera.transform().position();

    // The map first: the disc's mask below leaves a scissor that must not cut its clear.
    if (buckets_.size() < static_cast<std::size_t>(meshes_.size()))
        buckets_.resize(static_cast<std::size_t>(meshes_.size()));
    if (clearColor) shadowThisFrame_ = drawShadows(camera, tanHalf, aspect, pixelsPerUnit);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (disc > 0.0f) maskOutsideDisc(width, height, disc);

    // Frustum planes (Gribb and Hartmann), normalised so that distances are in units.
    Vec4 planes[6];
    Mat4 t = glm::transpose(viewProj);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (Vec4& p : planes)
        p /= glm::length(Vec3(p));

    used_.clear();
    for (const Item& it : items_) {
        if (!(it.layerBit & camera.cullingMask)) continue;
        bool inside = true;
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), it.center) + p.w < -it.radius) {
                inside = false;
                break;
            }
        float distance = glm::length(it.center - eye);
        float pixels = distance > it.radius ? it.radius * pixelsPerUnit / distance : 1e9f;
        if (!inside || pixels < kMinPixelRadius) {
            ++stats_.culled;
            continue;
        }
        Bucket& b = bucketOf(it.mesh[detailFor(pixels)]);
        MeshInstance inst;
        std::copy(&it.row[0][0], &it.row[0][0] + 12, &inst.row[0][0]);
        std::copy(it.color, it.color + 4, inst.color);
        inst.flags[0] = it.lit ? 1 : 0;
        inst.flags[1] = it.rim;
        inst.flags[2] = inst.flags[3] = 0;
        if (it.color[3] < 255)
            b.blended.push_back(inst);
        else if (it.mirrored)
            b.mirrored.push_back(inst);
        else
            b.opaque.push_back(inst);
    }
    upload();

    meshShader_.use();
    glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(mu_.eye, 1, &eye[0]);
    Vec3 sunDir = unitOr(env_.sunDirection, Vec3(0.0f, -1.0f, 0.0f));
    Vec3 sun = linear(env_.sunColor) * std::max(env_.sunIntensity, 0.0f);
    Vec3 ambSky = linear(env_.ambientSkyColor), ambGround = linear(env_.ambientGroundColor);
    Vec3 fog = linear(env_.fogColor);
    glUniform3fv(mu_.sunDir, 1, &sunDir[0]);
    glUniform3fv(mu_.sunColor, 1, &sun[0]);
    glUniform3fv(mu_.ambientSky, 1, &ambSky[0]);
    glUniform3fv(mu_.ambientGround, 1, &ambGround[0]);
    glUniform3fv(mu_.fogColor, 1, &fog[0]);
    float span = env_.fogEnd - env_.fogStart;
    if (env_.fogEnabled && span > 1e-3f)
        glUniform2f(mu_.fogRange, env_.fogStart, 1.0f / span);
    else
        glUniform2f(mu_.fogRange, 0.0f, 0.0f);
    Vec3 rim = linear(env_.rimColor) * std::max(env_.rimStrength, 0.0f);
    glUniform3fv(mu_.rimColor, 1, &rim[0]);
    glUniform2f(mu_.contact, std::clamp(env_.contactShade, 0.0f, 1.0f),
                1.0f / std::max(env_.contactHeight, 1e-3f));
    setShadowUniforms();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind counter-clockwise in left-handed world axes; the view's z flip shows
    // them clockwise on screen.
    glFrontFace(GL_CW);
    drawRanges(opaqueRanges_);
    glFrontFace(GL_CCW);
    drawRanges(mirroredRanges_);
    glFrontFace(GL_CW);
    glDisable(GL_CULL_FACE);
    if (clearColor) drawSky(camera, tanHalf, aspect);
    meshShader_.use();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawRanges(blendedRanges_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

int ScenePass::detailFor(float pixels) {
    int level = 0;
    while (level + 1 < kDetailLevels && pixels < kDetailPixels[level])
        ++level;
    return level;
}

ScenePass::Bucket& ScenePass::bucketOf(int mesh) {
    Bucket& b = buckets_[static_cast<std::size_t>(mesh)];
    if (!b.used) {
        b.used = true;
        used_.push_back(mesh);
    }
    return b;
}

bool ScenePass::drawShadows(const Camera& camera, float tanHalf, float aspect,
                            float pixelsPerUnit) {
    if (!shadowsReady_ || !env_.shadows || env_.shadowStrength <= 0.0f) return false;
    const Transform& t = camera.transform();
    ViewVolume view;
    view.eye = t.position();
    view.forward = t.forward();
    view.right = t.right();
    view.up = t.up();
    view.tanHalf = tanHalf;
    view.aspect = aspect;
    view.nearClip = camera.nearClip;
    shadowDistance_ = std::min(camera.farClip, ShadowFit::distanceFor(tanHalf));
    // Far shadows soften in a wide view; the scope's magnified ones keep their edges.
    shadowSoftening_ = kShadowSoftening * tanHalf;
    view.farClip = std::max(shadowDistance_, view.nearClip + 1.0f);
    const Vec3 sunDir = unitOr(env_.sunDirection, Vec3(0.0f, -1.0f, 0.0f));
    const ShadowFit fit(view, sunDir, shadowMap_.size(), kShadowReach);
    shadowTexel_ = fit.texelSize();
    shadowDepthSpan_ = fit.depthSpan();
    if (!std::isfinite(shadowTexel_) || shadowTexel_ <= 0.0f) return false;

    used_.clear();
    int casters = 0;
    for (const Item& it : items_) {
        if (!it.casts || !(it.layerBit & camera.cullingMask)) continue;
        if (it.radius < shadowTexel_ * kMinCasterTexels || it.radius > kMaxCasterRadius ||
            !fit.casts(it.center, it.radius))
            continue;
        // Specks on screen throw specks of shadow; the rest a level coarser than the camera
        // draws them, which a soft shadow does not show.
        const float distance = glm::length(it.center - view.eye);
        const float pixels = distance > it.radius ? it.radius * pixelsPerUnit / distance : 1e9f;
        if (pixels < kMinCasterPixels) continue;
        MeshInstance inst{};
        std::copy(&it.row[0][0], &it.row[0][0] + 12, &inst.row[0][0]);
        const int level = std::min(detailFor(pixels) + 1, kDetailLevels - 1);
        bucketOf(it.mesh[level]).casters.push_back(inst);
        ++casters;
    }
    upload();
    if (casterRanges_.empty()) return false;

    shadowMap_.begin();
    shadowShader_.use();
    glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, &fit.viewProj()[0][0]);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE); // both sides: open meshes and thin parts throw whole shadows
    glDisable(GL_SCISSOR_TEST);
    const int calls = stats_.drawCalls;
    const long triangles = stats_.triangles;
    drawRanges(casterRanges_);
    stats_.shadowDrawCalls += stats_.drawCalls - calls;
    stats_.shadowTriangles += stats_.triangles - triangles;
    stats_.instances -= casters; // counts what the cameras show
    stats_.shadowCasters += casters;
    shadowMap_.end();
    glBindVertexArray(0);

    // Clip space to texture space: -1..1 onto 0..1 on every axis.
    Mat4 toTexture(0.5f);
    toTexture[3] = Vec4(0.5f, 0.5f, 0.5f, 1.0f);
    shadowMatrix_ = toTexture * fit.viewProj();
    return true;
}

void ScenePass::setShadowUniforms() {
    glUniformMatrix4fv(mu_.shadow, 1, GL_FALSE, &shadowMatrix_[0][0]);
    if (!shadowThisFrame_) {
        glUniform4f(mu_.shadowInfo, 0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    shadowMap_.bindTexture(kShadowUnit);
    const float fadeLength = std::max(shadowDistance_ * kShadowFade, 1.0f);
    const float texelUv = 1.0f / static_cast<float>(shadowMap_.size());
    glUniform4f(mu_.shadowInfo, std::clamp(env_.shadowStrength, 0.0f, 1.0f), texelUv,
                shadowDistance_ - fadeLength, 1.0f / fadeLength);
    // A texel and a half of depth and of offset along the face's normal keeps lit faces from
    // shadowing themselves at the map's resolution.
    glUniform3f(mu_.shadowBias, shadowTexel_ * 1.5f / shadowDepthSpan_, shadowTexel_ * 1.5f,
                shadowSoftening_);
}

void ScenePass::maskOutsideDisc(int width, int height, float disc) {
    // A pixel and a half beyond the radius: what lies outside is under opaque black anyway, and
    // the eyepiece's soft edge stays whole.
    const float cx = static_cast<float>(width) * 0.5f, cy = static_cast<float>(height) * 0.5f;
    const float r = disc * static_cast<float>(height) + 1.5f;
    const int x0 = std::max(static_cast<int>(std::floor(cx - r)), 0);
    const int y0 = std::max(static_cast<int>(std::floor(cy - r)), 0);
    const int x1 = std::min(static_cast<int>(std::ceil(cx + r)), width);
    const int y1 = std::min(static_cast<int>(std::ceil(cy + r)), height);
    // Outside the square nothing is drawn; inside it, the corners get the nearest depth, which
    // every later draw fails.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDisable(GL_BLEND);
    maskShader_.use();
    glUniform3f(maskDisc_, cx, cy, r);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ++stats_.drawCalls;
}

void ScenePass::drawSky(const Camera& camera, float tanHalf, float aspect) {
    const Transform& t = camera.transform();
    Vec3 forward = t.forward(), right = t.right() * (tanHalf * aspect), up = t.up() * tanHalf;
    Vec3 top = linear(env_.skyTopColor), horizon = linear(env_.skyHorizonColor);
    Vec3 sunDir = unitOr(env_.sunDirection, Vec3(0.0f, -1.0f, 0.0f));
    Vec3 sun = linear(env_.sunColor);
    // On the far plane behind every mesh already drawn.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    skyShader_.use();
    glUniform3fv(su_.forward, 1, &forward[0]);
    glUniform3fv(su_.right, 1, &right[0]);
    glUniform3fv(su_.up, 1, &up[0]);
    glUniform3fv(su_.top, 1, &top[0]);
    glUniform3fv(su_.horizon, 1, &horizon[0]);
    glUniform1f(su_.power, std::max(env_.skyGradientPower, 0.01f));
    glUniform3fv(su_.sunDir, 1, &sunDir[0]);
    glUniform3fv(su_.sunColor, 1, &sun[0]);
    glUniform1f(su_.glow, std::max(env_.sunGlow, 0.0f));
    const float discRadius = std::clamp(env_.sunDiscSize, 0.0f, 20.0f);
    glUniform1f(su_.disc, discRadius > 0.0f ? std::cos(glm::radians(discRadius)) : 2.0f);
    Vec3 cloud = linear(env_.cloudColor);
    glUniform3fv(su_.cloudColor, 1, &cloud[0]);
    glUniform2f(su_.cloud, std::clamp(env_.cloudCover, 0.0f, 1.0f), cloudDrift_);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void ScenePass::upload() {
    staging_.clear();
    opaqueRanges_.clear();
    mirroredRanges_.clear();
    blendedRanges_.clear();
    casterRanges_.clear();
    auto put = [&](int mesh, std::vector<MeshInstance>& list, std::vector<Range>& ranges) {
        if (list.empty()) return;
        ranges.push_back({mesh, staging_.size(), list.size()});
        staging_.insert(staging_.end(), list.begin(), list.end());
        list.clear();
    };
    for (int mesh : used_) {
        Bucket& b = buckets_[static_cast<std::size_t>(mesh)];
        put(mesh, b.opaque, opaqueRanges_);
        put(mesh, b.mirrored, mirroredRanges_);
        put(mesh, b.blended, blendedRanges_);
        put(mesh, b.casters, casterRanges_);
        b.used = false;
    }
    if (staging_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    std::size_t bytes = staging_.size() * sizeof(MeshInstance);
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // A fresh store each frame: the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

void ScenePass::drawRanges(const std::vector<Range>& ranges) {
    for (const Range& r : ranges) {
        // GL 3.3 has no base-instance draw, so the instance attributes are bound at the run's byte
        // offset before each call.
        meshes_.bindInstances(r.mesh, r.first * sizeof(MeshInstance));
        const MeshGpuCache::Entry& e = meshes_.entry(r.mesh);
        glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(r.count));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(r.count);
        stats_.triangles += static_cast<long>(e.indexCount / 3) * static_cast<long>(r.count);
    }
}

} // namespace eng
