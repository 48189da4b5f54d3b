#include "MeshBuilder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>
#include <unordered_map>

namespace eng {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vec3 onRing(float y, float r, int segment, int segments) {
    float lon = 2.0f * kPi * static_cast<float>(segment) / static_cast<float>(segments);
    return {r * std::sin(lon), y, r * std::cos(lon)};
}

Vec3 onSphere(float yCenter, float radius, int ring, int segment, int rings, int segments) {
    float lat = -0.5f * kPi + kPi * static_cast<float>(ring) / static_cast<float>(rings);
    float r = radius * std::cos(lat);
    return onRing(yCenter + radius * std::sin(lat), r, segment, segments);
}

// Round detail of the coarser versions: level 1 about two thirds of the segments and half the
// rings, level 2 half the segments and the fewest rings.
int coarserSegments(int segments, int level) {
    return level == 1 ? std::max(4, (segments * 2 + 2) / 3) : std::max(3, segments / 2);
}
int coarserRings(int rings, int level) {
    return level == 1 ? std::max(2, rings / 2) : 2;
}

} // namespace

void MeshBuilder::setRoundDetail(int segments, int rings) {
    segments_ = std::max(segments, 3);
    rings_ = std::max(rings + (rings & 1), 2); // capsules split the rings in halves
    for (std::size_t i = 0; i < coarser_.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        coarser_[i].setRoundDetail(coarserSegments(segments_, level), coarserRings(rings_, level));
    }
}

void MeshBuilder::keepCoarserLevels() {
    coarser_.resize(2);
    setRoundDetail(segments_, rings_);
}

void MeshBuilder::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& color) {
    addTriangle(a, b, c, color, color, color);
}

void MeshBuilder::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& ca,
                              const Vec4& cb, const Vec4& cc) {
    for (MeshBuilder& coarse : coarser_)
        coarse.put(a, b, c, ca, cb, cc);
    put(a, b, c, ca, cb, cc);
}

void MeshBuilder::put(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& ca, const Vec4& cb,
                      const Vec4& cc) {
    if (glm::length(glm::cross(b - a, c - a)) < 1e-12f) return; // degenerate: nothing to see
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({a, ca});
    vertices_.push_back({b, cb});
    vertices_.push_back({c, cc});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void MeshBuilder::addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                          const Vec4& color) {
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
}

void MeshBuilder::addPlaced(const Mat4& m, const Vec3& a, const Vec3& b, const Vec3& c,
                            const Vec4& color) {
    Vec3 pa = Vec3(m * Vec4(a, 1.0f));
    Vec3 pb = Vec3(m * Vec4(b, 1.0f));
    Vec3 pc = Vec3(m * Vec4(c, 1.0f));
    // A mirroring placement turns the winding over; swap to keep the front outside.
    if (glm::determinant(glm::mat3(m)) < 0.0f) std::swap(pb, pc);
    put(pa, pb, pc, color, color, color);
}

void MeshBuilder::addShape(PrimitiveShape shape, const Mat4& placement, const Vec4& color) {
    for (MeshBuilder& coarse : coarser_)
        coarse.addUnitShape(shape, placement, color);
    addUnitShape(shape, placement, color);
}

void MeshBuilder::addBox(const Vec3& center, const Vec3& size, const Vec4& color,
                         const Quat& rotation) {
    Mat4 m = glm::translate(Mat4(1.0f), center) * glm::mat4_cast(rotation) *
             glm::scale(Mat4(1.0f), size);
    for (MeshBuilder& coarse : coarser_)
        coarse.addUnitShape(PrimitiveShape::Box, m, color);
    addUnitShape(PrimitiveShape::Box, m, color);
}

void MeshBuilder::addMesh(const Mesh& mesh, const Mat4& placement, const Vec4& tint) {
    const std::vector<MeshPtr>& levels = mesh.coarser();
    for (std::size_t i = 0; i < coarser_.size(); ++i)
        coarser_[i].addMesh(levels.empty() ? mesh : *levels[std::min(i, levels.size() - 1)],
                            placement, tint);
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        addPlaced(placement, v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position,
                  v[idx[i]].color * tint);
}

void MeshBuilder::addUnitShape(PrimitiveShape shape, const Mat4& m, const Vec4& color) {
    switch (shape) {
    case PrimitiveShape::Box: {
        // Each face: its normal n and two edges u, v with cross(u, v) = n.
        static const Vec3 kFaces[6][3] = {
            {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
            {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
            {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
        for (const auto& f : kFaces) {
            Vec3 c = f[0] * 0.5f, u = f[1] * 0.5f, v = f[2] * 0.5f;
            addPlaced(m, c - u - v, c + u - v, c + u + v, color);
            addPlaced(m, c - u - v, c + u + v, c - u + v, color);
        }
        break;
    }
    case PrimitiveShape::Sphere:
        addSphereBand(m, color, 0.0f, 0, rings_, 0.5f);
        break;
    case PrimitiveShape::Cylinder:
        addRoundSide(m, color, -0.5f, 0.5f, 0.5f, 0.5f);
        addDisc(m, color, 0.5f, 0.5f, true);
        addDisc(m, color, -0.5f, 0.5f, false);
        break;
    case PrimitiveShape::Capsule:
        addRoundSide(m, color, -0.5f, 0.5f, 0.5f, 0.5f);
        addSphereBand(m, color, 0.5f, rings_ / 2, rings_, 0.5f);
        addSphereBand(m, color, -0.5f, 0, rings_ / 2, 0.5f);
        break;
    case PrimitiveShape::Cone:
        addRoundSide(m, color, -0.5f, 0.5f, 0.5f, 0.0f);
        addDisc(m, color, -0.5f, 0.5f, false);
        break;
    case PrimitiveShape::Plane: {
        const Vec3 u{0, 0, 0.5f}, v{0.5f, 0, 0};
        addPlaced(m, -u - v, u - v, u + v, color);
        addPlaced(m, -u - v, u + v, -u + v, color);
        break;
    }
    }
}

void MeshBuilder::addSphereBand(const Mat4& m, const Vec4& color, float yCenter, int ringFrom,
                                int ringTo, float radius) {
    for (int ring = ringFrom; ring < ringTo; ++ring) {
        for (int s = 0; s < segments_; ++s) {
            Vec3 a = onSphere(yCenter, radius, ring, s, rings_, segments_);
            Vec3 b = onSphere(yCenter, radius, ring, s + 1, rings_, segments_);
            Vec3 c = onSphere(yCenter, radius, ring + 1, s + 1, rings_, segments_);
            Vec3 d = onSphere(yCenter, radius, ring + 1, s, rings_, segments_);
            if (ring > 0) addPlaced(m, a, b, c, color); // at the poles a and b meet
            if (ring + 1 < rings_) addPlaced(m, a, c, d, color);
        }
    }
}

void MeshBuilder::addRoundSide(const Mat4& m, const Vec4& color, float y0, float r0, float y1,
                               float r1) {
    for (int s = 0; s < segments_; ++s) {
        Vec3 a = onRing(y0, r0, s, segments_), b = onRing(y0, r0, s + 1, segments_);
        Vec3 c = onRing(y1, r1, s + 1, segments_), d = onRing(y1, r1, s, segments_);
        if (r0 > 0.0f) addPlaced(m, a, b, c, color);
        if (r1 > 0.0f) addPlaced(m, a, c, d, color);
    }
}

void MeshBuilder::addDisc(const Mat4& m, const Vec4& color, float y, float r, bool up) {
    Vec3 center{0.0f, y, 0.0f};
    for (int s = 0; s < segments_; ++s) {
        Vec3 p0 = onRing(y, r, s, segments_), p1 = onRing(y, r, s + 1, segments_);
        if (up)
            addPlaced(m, center, p0, p1, color);
        else
            addPlaced(m, center, p1, p0, color);
    }
}

MeshPtr MeshBuilder::build(std::string name) {
    std::vector<MeshPtr> coarser;
    std::size_t fewest = triangleCount();
    for (std::size_t i = 0; i < coarser_.size(); ++i) {
        const std::size_t triangles = coarser_[i].triangleCount();
        MeshPtr level = coarser_[i].build(name + " lod" + std::to_string(i + 1));
        if (triangles < fewest) {
            fewest = triangles;
            coarser.push_back(std::move(level));
        }
    }
    coarser_.clear();
    auto mesh = std::make_shared<const Mesh>(std::move(vertices_), std::move(indices_),
                                             std::move(name), std::move(coarser));
    vertices_.clear();
    indices_.clear();
    return mesh;
}

} // namespace eng
