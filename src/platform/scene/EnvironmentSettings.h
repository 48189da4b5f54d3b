#pragma once
// Light and air of a place: the sun and its shadows, the ambient light, the sky with its sun disc
// and clouds, and the distance haze. Colours are sRGB; the defaults are the golden-hour look of
// the game.

#include "Color.h"

namespace eng {

struct EnvironmentSettings {
    /// Direction the sunlight travels, world axes (need not be unit length).
    Vec3 sunDirection{0.62f, -0.36f, 0.70f};
    /// Colour and strength of the sun on a face turned straight at it.
    Vec4 sunColor = colorFromHex(0xffe2b8);
    float sunIntensity = 1.3f;
    /// Light on faces turned up (sky) and down (ground); sides get a blend. Cool, so shadows
    /// read blue against the warm sun.
    Vec4 ambientSkyColor = colorFromHex(0x93a3bb);
    Vec4 ambientGroundColor = colorFromHex(0x6b5f52);
    /// Sky gradient from straight up to the horizon; below the horizon stays horizon.
    Vec4 skyTopColor = colorFromHex(0x8fb8e0);
    Vec4 skyHorizonColor = colorFromHex(0xf1d6a8);
    /// Sharpness of the gradient: higher keeps the haze lower on the sky (1 is even).
    float skyGradientPower = 4.0f;
    /// A soft glow around the sun on the sky, 0 for none.
    float sunGlow = 0.35f;
    /// Angular radius of the sun's disc on the sky, degrees; 0 for none.
    float sunDiscSize = 1.1f;
    /// Share of the sky under cloud, 0 to 1, and the clouds' lit colour.
    float cloudCover = 0.3f;
    Vec4 cloudColor = colorFromHex(0xfff1e0);
    /// The sun casts shadows; `shadowStrength` is how much of the sunlight a shadow takes, 0 to
    /// 1 (what remains of a shadow's light is the ambient, cool against the warm sun).
    bool shadows = true;
    float shadowStrength = 1.0f;
    /// How dark upright faces get where they meet the ground (0 none, 1 black) and over what
    /// height above it, units.
    float contactShade = 0.4f;
    float contactHeight = 0.7f;
    /// The cool edge light that keeps figures with a rim (MeshRenderer::rimLight) readable:
    /// its colour and strength.
    Vec4 rimColor = colorFromHex(0xa8bfe6);
    float rimStrength = 0.7f;
    /// Linear distance fog in units from the eye: none before start, all fog colour at end.
    bool fogEnabled = true;
    Vec4 fogColor = colorFromHex(0xf1d6a8);
    float fogStart = 80.0f;
    float fogEnd = 700.0f;
};

} // namespace eng
