#pragma once
// Triangle mesh data made by code: per-vertex positions and colours, and indices. Faces are
// shaded flat from their own geometry (the game's low-poly look), so vertices carry no normal
// and faces of one colour share their corners. A mesh is immutable once built and shared by
// every renderer that draws it; make one with MeshBuilder, or take a primitive from
// Mesh::primitive.

#include "PrimitiveShape.h"
#include "platform/core/MathUtil.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct MeshVertex {
    Vec3 position{0.0f};
    /// sRGB colour; multiplied by the renderer's colour.
    Vec4 color{1.0f};
};

class Mesh;
using MeshPtr = std::shared_ptr<const Mesh>;

class Mesh {
  public:
    /// A mesh of triangles (three indices each); a triangle's front is the side from which
    /// cross(b - a, c - a) points. Indices past the vertices and a trailing partial triangle
    /// are dropped with one log line.
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices,
         std::string name = {}, std::vector<MeshPtr> coarser = {});
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    const std::string& name() const { return name_; }
    /// Unique for the process's life, never reused (renderer caches key on it).
    std::uint64_t id() const { return id_; }
    /// Corners of the box around every vertex, in the mesh's own units.
    const Vec3& boundsMin() const { return boundsMin_; }
    const Vec3& boundsMax() const { return boundsMax_; }
    /// Distance from the mesh origin to its farthest vertex.
    float radius() const { return radius_; }
    /// Coarser versions of the same shape for smaller sizes on screen, finest first (none, one
    /// or two); the renderer picks them by screen size.
    const std::vector<MeshPtr>& coarser() const { return coarser_; }

    /// The shared unit mesh of a primitive shape (built once, white).
    static const MeshPtr& primitive(PrimitiveShape shape);

  private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::string name_;
    std::vector<MeshPtr> coarser_;
    std::uint64_t id_;
    Vec3 boundsMin_{0.0f};
    Vec3 boundsMax_{0.0f};
    float radius_ = 0.0f;
};

} // namespace eng
