#pragma once
// Builds meshes from triangles, quads and placed primitive shapes. Corners that meet at the
// same place in the same colour are shared when the mesh is built. Composite models (a truck,
// a house) are one builder with several shapes, so they draw as one mesh.

#include "Color.h"
#include "Mesh.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class MeshBuilder {
  public:
    /// Segments around round shapes (spheres, cylinders, capsules, cones), by default.
    static constexpr int kRoundSegments = 12;
    /// Rings from pole to pole of a sphere, by default.
    static constexpr int kSphereRings = 8;

    /// Detail of the round shapes added from now on: segments around (3 or more) and rings
    /// from pole to pole (an even number, 2 or more).
    void setRoundDetail(int segments, int rings);

    /// Adds a triangle whose front side is the one cross(b - a, c - a) points to.
    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& color = kColorWhite);
    /// As above with a colour for each corner, blended across the face (sRGB, 0 to 1).
    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& ca, const Vec4& cb,
                     const Vec4& cc);
    /// Adds a quad a, b, c, d (in turn around it) as two triangles facing as a, b, c does.
    void addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                 const Vec4& color = kColorWhite);
    /// Adds a primitive shape transformed by `placement` (unit shape to model units).
    void addShape(PrimitiveShape shape, const Mat4& placement, const Vec4& color = kColorWhite);
    /// Adds a box of `size` units centred at `center`, turned by `rotation`.
    void addBox(const Vec3& center, const Vec3& size, const Vec4& color = kColorWhite,
                const Quat& rotation = kQuatIdentity);
    /// Adds every triangle of another mesh transformed by `placement`, its colours tinted.
    void addMesh(const Mesh& mesh, const Mat4& placement, const Vec4& tint = kColorWhite);

    /// Builds two coarser versions alongside, attached to the built mesh for smaller sizes on
    /// screen: round shapes get fewer faces (about two thirds, then half the segments, and
    /// fewer rings), an added mesh comes in through its own coarser versions, the rest
    /// stays as it is. A version that saves no triangles is left out. Call before adding.
    void keepCoarserLevels();

    /// Number of triangles added so far.
    std::size_t triangleCount() const { return indices_.size() / 3; }
    /// Makes the mesh, sharing equal corners; the builder is empty afterwards.
    MeshPtr build(std::string name = {});

  private:
    void put(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& ca, const Vec4& cb,
             const Vec4& cc);
    void addUnitShape(PrimitiveShape shape, const Mat4& m, const Vec4& color);
    void addPlaced(const Mat4& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& color);
    void addSphereBand(const Mat4& m, const Vec4& color, float yCenter, int ringFrom, int ringTo,
                       float radius);
    void addRoundSide(const Mat4& m, const Vec4& color, float y0, float r0, float y1, float r1);
    void addDisc(const Mat4& m, const Vec4& color, float y, float r, bool up);

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    int segments_ = kRoundSegments;
    int rings_ = kSphereRings;
    /// The coarser versions' builders, finest first; empty unless asked for.
    std::vector<MeshBuilder> coarser_;
};

} // namespace eng
