#include "Mesh.h"

#include "MeshBuilder.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace eng {

namespace {
std::atomic<std::uint64_t> nextMeshId{1};
} // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices, std::string name,
           std::vector<MeshPtr> coarser)
    : vertices_(std::move(vertices)), name_(std::move(name)), coarser_(std::move(coarser)),
      id_(nextMeshId.fetch_add(1)) {
    const std::size_t n = vertices_.size();
    std::size_t dropped = indices.size() % 3;
    indices.resize(indices.size() - dropped);
    indices_.reserve(indices.size());
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) {
            dropped += 3;
            continue;
        }
        indices_.insert(indices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (dropped > 0)
        Log::warning("Mesh " + name_ + ": dropped " + std::to_string(dropped) +
                     " indices outside its vertices or of an unfinished triangle");
    if (n == 0) return;
    boundsMin_ = boundsMax_ = vertices_.front().position;
    for (const MeshVertex& v : vertices_) {
        boundsMin_ = glm::min(boundsMin_, v.position);
        boundsMax_ = glm::max(boundsMax_, v.position);
        radius_ = std::max(radius_, glm::length(v.position));
    }
}

const MeshPtr& Mesh::primitive(PrimitiveShape shape) {
    static const std::array<MeshPtr, kPrimitiveShapeCount> meshes = [] {
        static constexpr const char* kNames[kPrimitiveShapeCount] = {
            "box", "sphere", "cylinder", "capsule", "cone", "plane"};
        std::array<MeshPtr, kPrimitiveShapeCount> out;
        for (int i = 0; i < kPrimitiveShapeCount; ++i) {
            MeshBuilder b;
            b.addShape(static_cast<PrimitiveShape>(i), Mat4(1.0f));
            out[static_cast<std::size_t>(i)] = b.build(kNames[i]);
        }
        return out;
    }();
    auto index = static_cast<std::size_t>(shape);
    return meshes[index < meshes.size() ? index : 0];
}

} // namespace eng
