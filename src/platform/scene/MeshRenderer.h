#pragma once
// Makes its object visible: a primitive shape or a shared mesh, drawn with the object's world
// transform in one colour. The object's layer decides which cameras see it.

#include "Color.h"
#include "Mesh.h"
#include "platform/core/Component.h"

namespace eng {

class MeshRenderer : public Component {
    ENG_COMPONENT(MeshRenderer, Component)
  public:
    MeshRenderer() = default;
    /// A primitive shape in a colour.
    explicit MeshRenderer(PrimitiveShape shape, const Vec4& color = kColorWhite)
        : shape(shape), color(color) {}
    /// A mesh, its vertex colours tinted by `color`.
    explicit MeshRenderer(MeshPtr mesh, const Vec4& color = kColorWhite)
        : mesh(std::move(mesh)), color(color) {}

    /// Drawn when `mesh` is empty.
    PrimitiveShape shape = PrimitiveShape::Box;
    /// A mesh of the object's own; wins over `shape`.
    MeshPtr mesh;
    /// sRGB colour multiplied into the vertex colours; an alpha below 1 blends.
    Vec4 color = kColorWhite;
    /// Lit by the sun and ambient light; unlit shapes show their colour as is (flashes,
    /// markers). Both are fogged.
    bool lit = true;
    /// Strength of a cool light along the edges that turn away from the eye, 0 to 1: keeps a
    /// figure's outline readable against ground of its own tone in any light (lit shapes only).
    float rimLight = 0.0f;
    /// Throws a shadow in the sunlight (lit, opaque shapes only); off for flat ground and
    /// strips that lie on it.
    bool castsShadow = true;

    /// The mesh drawn: `mesh`, or the primitive of `shape`.
    const Mesh& drawnMesh() const { return mesh ? *mesh : *Mesh::primitive(shape); }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class RenderRegistry;
    int registrySlot_ = -1;
};

} // namespace eng
