#pragma once
// A camera on a scene object: where the renderer looks from, with its field of view. The view
// that is drawn is the enabled camera with the lowest depth first, then higher depths on top.

#include "platform/core/Component.h"

#include <cstdint>

namespace eng {

class Camera : public Component {
    ENG_COMPONENT(Camera, Component)
  public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Near and far clip distances in units.
    float nearClip = 0.1f;
    float farClip = 2000.0f;
    /// Draw order: lower first; a higher camera draws on top with its own depth buffer.
    float depth = 0.0f;
    /// Layers this camera draws (bit i = layer i).
    std::uint32_t cullingMask = 0xffffffffu;
    /// Clears colour (sky) before drawing; false keeps what lower cameras drew.
    bool clearsColor = true;
    /// When above 0, only a disc at the centre of the view is drawn, of this radius as a share
    /// of the view's height (0.5 touches top and bottom), and the rest stays black: a view seen
    /// through a round eyepiece costs only the eyepiece's pixels. Cameras drawn above this one
    /// in the same frame keep to the disc too.
    float viewDiscRadius = 0.0f;

    /// View-space projection for an aspect ratio (width / height).
    Mat4 projection(float aspect) const;
    /// World-to-view matrix from the object's transform.
    Mat4 view() const;
    /// World point of a screen point (pixels, origin top left) at `depth` units ahead.
    Vec3 screenToWorldPoint(Vec2 screenPixels, float distance) const;
    /// Ray direction (world, unit length) through a screen point in pixels.
    Vec3 screenPointToDirection(Vec2 screenPixels) const;
    /// Screen point in pixels (origin top left) of a world point; z is the distance ahead.
    Vec3 worldToScreenPoint(const Vec3& world) const;

    /// The live camera tagged "MainCamera", else the first live camera; nullptr if none.
    static Camera* main(const Engine& engine);

    void onEnable() override;
    void onDisable() override;
};

} // namespace eng
