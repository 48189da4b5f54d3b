#pragma once
// The sun's view for one camera's shadows: an orthographic box along the sunlight, fitted round
// the stretch of the camera's view that gets shadows and reaching back towards the sun, so that
// whatever can throw a shadow into that stretch lies inside it. Narrow views (the scope) cover a
// longer, thinner stretch, so their map's texels stay small where they look.

#include "platform/core/MathUtil.h"

#include <algorithm>

namespace eng {

/// The part of a camera's view that shadows cover.
struct ViewVolume {
    /// Eye and unit axes of the camera, world units.
    Vec3 eye{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    /// Tangent of half the vertical field of view; width over height.
    float tanHalf = 0.5f;
    float aspect = 1.0f;
    /// The covered stretch, units ahead of the eye.
    float nearClip = 0.1f;
    float farClip = 150.0f;
};

class ShadowFit {
  public:
    /// Fits the sun's box round `view` for a map of `mapSize` texels a side; `sunDir` is the
    /// direction the light travels; casters may stand up to `reach` units sunwards of the view.
    ShadowFit(const ViewVolume& view, const Vec3& sunDir, int mapSize, float reach);

    /// World to the map's clip space: x and y -1..1 across the map, z -1..1 sun to far side.
    const Mat4& viewProj() const { return viewProj_; }
    /// True when a sphere (world centre and radius, units) can shadow some of the view's
    /// stretch, so it must be drawn into the map; false for everything else.
    bool casts(const Vec3& center, float radius) const;
    /// World units across one texel (the longer side).
    float texelSize() const { return std::max(texels_.x, texels_.y); }
    /// World units across one texel along the view's depth (x) and across the view (y).
    Vec2 texelSides() const { return texels_; }
    /// World units from the box's sunward face to its far one.
    float depthSpan() const { return max_.z - min_.z; }

    /// How far ahead shadows reach for a view of this half-angle tangent, units: further for
    /// narrower views, which look further.
    static float distanceFor(float tanHalf);

  private:
    Vec3 toLight(const Vec3& world) const;

    Vec3 axisX_{1.0f, 0.0f, 0.0f}, axisY_{0.0f, 1.0f, 0.0f}, axisZ_{0.0f, 0.0f, 1.0f};
    Vec3 min_{0.0f}, max_{0.0f};
    Mat4 viewProj_{1.0f};
    Vec2 texels_{0.0f};
};

} // namespace eng
