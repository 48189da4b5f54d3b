#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace eng::shaders {

/// Instanced scene meshes: faces lit flat by the sun (shadowed through the sun's depth map)
/// and hemispheric ambient, darkened where they meet the ground, a cool rim, distance haze;
/// colours in sRGB.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Instanced scene meshes into the sun's depth map: depth only.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// The sky gradient on a full-screen triangle, with a glow round the sun, its disc and clouds.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Depth at the near plane outside a disc (uniform uDisc: centre and radius, window pixels) on a
/// full-screen triangle, so nothing drawn after it shows there.
extern const char* const kDiscMaskVertex;
extern const char* const kDiscMaskFragment;
/// 2D quads: textures, tints, rounded rectangles by distance, glyphs from an alpha atlas.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

} // namespace eng::shaders
