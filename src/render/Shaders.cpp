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
uniform mat4 uShadow; // world to the shadow map's texture space (0..1)
out vec3 vWorld;
out vec3 vShadow;
out vec4 vColor;
flat out float vLit;
flat out float vRim;
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vWorld = vec3(dot(iRow0, local), dot(iRow1, local), dot(iRow2, local));
    vShadow = (uShadow * vec4(vWorld, 1.0)).xyz;
    vec4 c = aColor * iColor;
    vColor = vec4(toLinear(c.rgb), c.a); // once per corner, not per pixel
    vLit = iFlags.x;
    vRim = iFlags.y / 255.0;
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

const char* const kMeshFragment = "#version 330 core\n" ENG_GLSL_COLOR R"(
in vec3 vWorld;
in vec3 vShadow;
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
uniform vec3 uRimColor;    // linear, times strength
uniform vec2 uContact;     // darkness, 1 / height
uniform mat4 uShadow;
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadowInfo;  // strength (0: none), tap spread (map units), fade start, 1 / fade
uniform vec3 uShadowBias;  // depth bias (map units), offset along the normal (world units),
                           // softening per unit of distance
out vec4 outColor;

// How much sunlight reaches this point: two filtered taps (each a soft 2 x 2 compare) a tilted
// step apart, spread wider with distance so far shadows soften, fading out towards the end of
// the shadowed stretch.
float sunlight(vec3 n, float dist) {
    float fade = clamp((dist - uShadowInfo.z) * uShadowInfo.w, 0.0, 1.0);
    vec3 p = vShadow + mat3(uShadow) * n * uShadowBias.y;
    if (uShadowInfo.x <= 0.0 || fade >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 ||
        p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    float ref = p.z - uShadowBias.x;
    vec2 r = vec2(1.0, 0.45) * (uShadowInfo.y * (1.0 + dist * uShadowBias.z));
    float lit = texture(uShadowMap, vec3(p.xy, ref));
    lit += texture(uShadowMap, vec3(p.xy + r, ref));
    lit *= 0.5;
    return 1.0 - (1.0 - lit) * uShadowInfo.x * (1.0 - fade);
}

void main() {
    vec3 albedo = vColor.rgb;
    vec3 color = albedo;
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 view = toEye / max(dist, 1e-4);
    if (vLit > 0.5) {
        // The face's own normal from its plane: flat shading at any scale, and corners
        // shared between faces. Seen faces look at the eye.
        vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        if (dot(n, toEye) < 0.0) n = -n;
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        // Upright faces darken where they stand on the ground.
        if (n.y < 0.5) {
            float lift = clamp(vWorld.y * uContact.y, 0.0, 1.0);
            ambient *= 1.0 - uContact.x * (1.0 - lift * lift * (3.0 - 2.0 * lift));
        }
        float sun = max(dot(n, -uSunDir), 0.0);
        if (sun > 0.0) sun *= sunlight(n, dist);
        color = albedo * (ambient + uSunColor * sun);
        // Faces turned edge-on to the eye catch a cool light: the outline stays readable.
        float edge = 1.0 - max(dot(n, view), 0.0);
        color += vRim * edge * edge * edge * uRimColor;
    }
    // Haze of the horizon's colour, brighter towards the sun.
    float fog = clamp((dist - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    float toward = max(dot(-view, -uSunDir), 0.0);
    vec3 haze = uFogColor + uSunColor * (0.12 * pow(toward, 6.0));
    color = mix(color, haze, fog);
    outColor = vec4(toSrgb(color), vColor.a);
}
)";

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
uniform mat4 uLightViewProj;
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(iRow0, local), dot(iRow1, local), dot(iRow2, local));
    gl_Position = uLightViewProj * vec4(world, 1.0);
}
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Needs no vertex attributes: gl_VertexID 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3).
// Depth comes out as exactly 1, so over a buffer cleared to 1 the depth test must let equal values
// pass. vRay stays unnormalised here so that it interpolates linearly across the screen.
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
uniform float uDisc;    // cosine of the disc's angular radius; above 1 for none
uniform vec3 uCloudColor; // linear
uniform vec2 uCloud;    // cover 0..1, drift (units of the cloud layer)
out vec4 outColor;

float hash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
    vec3 dir = normalize(vRay);
    float t = 1.0 - pow(1.0 - clamp(dir.y, 0.0, 1.0), uPower);
    vec3 color = mix(uHorizon, uTop, t);
    float toward = max(dot(dir, -uSunDir), 0.0);
    color += uSunColor * uGlow * (pow(toward, 48.0) + 0.25 * pow(toward, 6.0));
    // The disc, its limb a little darker and its edge soft over a few hundredths of a degree.
    float disc = smoothstep(uDisc - 0.00003, uDisc + 0.00003, toward);
    color = mix(color, uSunColor * (1.6 + 0.6 * smoothstep(uDisc, 1.0, toward)), disc);
    // Clouds on a flat layer overhead: thinning towards the horizon, lit from the sun's side.
    if (uCloud.x > 0.0 && dir.y > 0.02) {
        vec2 uv = dir.xz / dir.y * 1.6 + vec2(uCloud.y, uCloud.y * 0.37);
        float n = noise(uv) * 0.5 + noise(uv * 2.1 + 3.7) * 0.3 + noise(uv * 4.3 + 9.1) * 0.2;
        float edge = 1.0 - uCloud.x;
        float c = smoothstep(edge - 0.08, edge + 0.22, n) * smoothstep(0.02, 0.3, dir.y);
        vec3 shade = mix(uCloudColor * 0.62 + uTop * 0.3, uCloudColor, clamp((n - edge) * 3.0, 0.0, 1.0));
        shade += uSunColor * 0.35 * pow(toward, 5.0);
        color = mix(color, mix(shade, uHorizon, 1.0 - smoothstep(0.02, 0.45, dir.y)), c * 0.92);
    }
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

// d is the signed distance to the rounded edge, negative inside. For half size 50x20 and radius
// 10, the outer corner gives q = (10,10) and d = 14.1 - 10 = 4.1, so it vanishes at scale 1.
// uPixelScale turns d into screen pixels, which keeps the soft edge one pixel wide at any scale.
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
