#include "ParticlePass.h"

#include "platform/fx/ParticleSystem.h"
#include "platform/scene/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {
namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner; // x across -1..1; y along -1..1, or 2 for a streak
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uEye;
uniform vec3 uFogColor; // sRGB
uniform vec2 uFogRange; // start, 1 / (end - start); 0 width turns fog off
out vec4 outColor;
void main() {
    // Puffs are soft discs; streaks soft across their width only, and fade towards the tail.
    float edge = vCorner.y > 1.5 ? abs(vCorner.x) : length(vCorner);
    float a = vColor.a * clamp((1.0 - edge) * 2.5, 0.0, 1.0);
    if (a <= 0.004) discard;
    float fog = clamp((length(vWorld - uEye) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    outColor = vec4(mix(vColor.rgb, uFogColor, fog), a * (1.0 - 0.6 * fog));
}
)";

const void* offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

ParticlePass::~ParticlePass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool ParticlePass::init() {
    if (!shader_.build("particles", kVertex, kFragment)) return false;
    uViewProj_ = shader_.uniform("uViewProj");
    uEye_ = shader_.uniform("uEye");
    uFogColor_ = shader_.uniform("uFogColor");
    uFogRange_ = shader_.uniform("uFogRange");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void ParticlePass::quad(const Vec3& a, const Vec3& b, const Vec3& side, float streak,
                        const Vec4& color) {
    // a and b are the ends along the quad's length; side is half its width.
    Vertex v[4] = {{}, {}, {}, {}};
    const Vec3 at[4] = {a - side, a + side, b + side, b - side};
    const float across[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    const float along[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        v[i] = {at[i].x, at[i].y, at[i].z, across[i], streak > 0.0f ? 2.0f : along[i], {}};
        for (int c = 0; c < 4; ++c)
            v[i].color[c] = toByte(color[c]);
    }
    if (streak > 0.0f) v[0].color[3] = v[1].color[3] = 0; // the tail fades out
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back(v[i]);
}

int ParticlePass::flush(std::size_t first, std::size_t count) {
    if (count == 0) return 0;
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    return 1;
}

int ParticlePass::draw(const ParticleSystem& particles, const Camera& camera, int width, int height,
                       const EnvironmentSettings& env) {
    drawn_ = 0;
    if (particles.particles().empty() || width <= 0 || height <= 0) return 0;
    const Transform& t = camera.transform();
    const Vec3 eye = t.position(), right = t.right(), up = t.up(), forward = t.forward();
    vertices_.clear();
    std::size_t additiveFrom = 0;
    for (ParticleBlend pass : {ParticleBlend::Alpha, ParticleBlend::Additive}) {
        if (pass == ParticleBlend::Additive) additiveFrom = vertices_.size();
        for (const Particle& p : particles.particles()) {
            if (p.blend != pass || !(p.layerBit & camera.cullingMask)) continue;
            const Vec3 toP = p.position - eye;
            if (glm::dot(toP, forward) <= 0.0f) continue; // behind the eye
            const float half = p.size() * 0.5f;
            const Vec4 color = p.color();
            if (half <= 0.0f || color.w <= 0.0f) continue;
            const float speed = glm::length(p.velocity);
            if (p.stretch > 0.0f && speed > 1e-3f) {
                const Vec3 dir = p.velocity / speed;
                Vec3 side = glm::cross(dir, toP);
                const float len = glm::length(side);
                side = len > 1e-6f ? side / len * half : right * half;
                quad(p.position - dir * (p.stretch * speed + half), p.position + dir * half, side,
                     1.0f, color);
            } else {
                quad(p.position - up * half, p.position + up * half, right * half, 0.0f, color);
            }
            ++drawn_;
        }
    }
    if (vertices_.empty()) return 0;

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 viewProj = camera.projection(aspect) * camera.view();
    shader_.use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(uEye_, 1, &eye[0]);
    glUniform3f(uFogColor_, env.fogColor.x, env.fogColor.y, env.fogColor.z);
    const float span = env.fogEnd - env.fogStart;
    if (env.fogEnabled && span > 1e-3f)
        glUniform2f(uFogRange_, env.fogStart, 1.0f / span);
    else
        glUniform2f(uFogRange_, 0.0f, 0.0f);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    int calls = 0;
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    calls += flush(0, additiveFrom);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    calls += flush(additiveFrom, vertices_.size() - additiveFrom);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    return calls;
}

} // namespace eng
