#pragma once
// Small helpers the model builders share: placing unit shapes, domes and wheels, and hanging
// named parts with their meshes below a model's root.

#include "platform/core/GameObject.h"
#include "platform/scene/MeshBuilder.h"
#include "platform/scene/MeshRenderer.h"

#include <string>

namespace content::pieces {

/// Placement of a unit shape: scaled to `size`, turned by Euler degrees, moved to `position`.
eng::Mat4 place(const eng::Vec3& position, const eng::Vec3& size,
                const eng::Vec3& eulerDeg = eng::Vec3(0.0f));
/// Adds a unit shape placed as by place().
void shape(eng::MeshBuilder& b, eng::PrimitiveShape s, const eng::Vec3& position,
           const eng::Vec3& size, const eng::Vec4& color,
           const eng::Vec3& eulerDeg = eng::Vec3(0.0f));
/// Adds the upper half of an ellipsoid (open underneath) with its rim at `base`: `radius` wide
/// and `height` high, in `segments` slices coloured alternately `a` and `b`.
void dome(eng::MeshBuilder& b, const eng::Vec3& base, float radius, float height, int segments,
          int rings, const eng::Vec4& a, const eng::Vec4& b2);
/// Adds a wheel turning about x, centred at `center`: tyre, hub and a bar across the hub so
/// its turning shows.
void wheel(eng::MeshBuilder& b, const eng::Vec3& center, float radius, float width);

/// An empty child at a local position: a pivot that animation turns.
eng::GameObject& pivot(eng::GameObject& parent, std::string name, const eng::Vec3& position);
/// A child at a local position that draws `mesh`.
eng::GameObject& part(eng::GameObject& parent, std::string name, const eng::Vec3& position,
                      eng::MeshPtr mesh);

} // namespace content::pieces
