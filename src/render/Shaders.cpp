#include "Shaders.h"

namespace eng::shaders {

// Lighting runs in linear light: colours come in as sRGB and go out as sRGB.
#define ENG_GLSL_COLOR                                                                             \
    "vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }\n"                        \
    "vec3 toSrgb(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }\n"

const char* const kMeshVertex = "#version 330 core\n" ENG_GLSL_COLOR R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iFlags;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
flat out float vLit;
flat out float vRim;
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vWorld = vec3(dot(iRow0, local), dot(iRow1, local), dot(iRow2, local));
    vec4 c = aColor * iColor;
    vColor = vec4(toLinear(c.rgb), c.a); // once per corner, not per pixel
    vLit = iFlags.x;
    vRim = iFlags.y / 255.0;
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

const char* const kMeshFragment = "#version 330 core\n" ENG_GLSL_COLOR R"(
in vec3 vWorld;
in vec4 vColor;
flat in float vLit;
flat in float vRim;
uniform vec3 uEye;
uniform vec3 uSunDir;      // travel direction, unit
uniform vec3 uSunColor;    // linear, times intensity
uniform vec3 uAmbientSky;  // linear
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;    // linear
uniform vec2 uFogRange;    // start, 1 / (end - start); 0 width turns fog off
out vec4 outColor;
void main() {
    vec3 albedo = vColor.rgb;
    vec3 color = albedo;
    if (vLit > 0.5) {
        // The face's own normal from its plane: flat shading at any scale, and corners
        // shared between faces. Seen faces look at the eye.
        vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        if (dot(n, uEye - vWorld) < 0.0) n = -n;
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        float sun = max(dot(n, -uSunDir), 0.0);
        color = albedo * (ambient + uSunColor * sun);
        // Faces turned edge-on to the eye catch the sky's light: the outline stays readable.
        float edge = 1.0 - max(dot(n, normalize(uEye - vWorld)), 0.0);
        color += vRim * edge * edge * edge * (uAmbientSky + 0.3 * uSunColor);
    }
    float fog = clamp((length(vWorld - uEye) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    color = mix(color, uFogColor, fog);
    outColor = vec4(toSrgb(color), vColor.a);
}
)";

const char* const kSkyVertex = R"(#version 330 core
uniform vec3 uForward; // camera axes; right and up scaled to the view's edges
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vRay;
void main() {
    // One triangle over the whole screen, on the far plane: drawn after the meshes, it only
    // fills what they left.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vRay = uForward + p.x * uRight + p.y * uUp;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = "#version 330 core\n" ENG_GLSL_COLOR R"(
in vec3 vRay;
uniform vec3 uTop;      // linear
uniform vec3 uHorizon;  // linear
uniform float uPower;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uGlow;
out vec4 outColor;
void main() {
    vec3 dir = normalize(vRay);
    float t = 1.0 - pow(1.0 - clamp(dir.y, 0.0, 1.0), uPower);
    vec3 color = mix(uHorizon, uTop, t);
    float toward = max(dot(dir, -uSunDir), 0.0);
    color += uSunColor * uGlow * (pow(toward, 48.0) + 0.25 * pow(toward, 6.0));
    outColor = vec4(toSrgb(color), 1.0);
}
)";

const char* const kDiscMaskVertex = R"(#version 330 core
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, -1.0, 1.0);
}
)";

const char* const kDiscMaskFragment = R"(#version 330 core
uniform vec3 uDisc;
void main() {
    if (distance(gl_FragCoord.xy, uDisc.xy) < uDisc.z) discard;
}
)";

const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;   // offset from the rectangle's centre, half size (pixels)
layout(location = 4) in float aRadius; // corner radius in pixels; 0 for sharp corners
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out float vRadius;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vRadius = aRadius;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in float vRadius;
uniform sampler2D uTexture;
uniform float uPixelScale; // screen pixels per reference pixel
out vec4 outColor;
void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    if (vRadius > 0.0) {
        vec2 q = abs(vShape.xy) - vShape.zw + vec2(vRadius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        color.w *= clamp(0.5 - d * uPixelScale, 0.0, 1.0);
    }
    if (color.w <= 0.0) discard;
    outColor = color;
}
)";

#undef ENG_GLSL_COLOR

} // namespace eng::shaders
