#pragma once
// Meshes on the GPU: one vertex array per mesh, its vertices and indices uploaded on first use,
// and the per-instance attributes read from a shared instance buffer. Meshes whose last owner
// has gone are freed by sweep().

#include "Gl.h"
#include "platform/scene/Mesh.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

/// What the mesh shader reads per instance: three rows of the model matrix, colour, flags.
struct MeshInstance {
    float row[3][4];
    std::uint8_t color[4]; // sRGB, normalised
    std::uint8_t flags[4]; // x: lit
};
static_assert(sizeof(MeshInstance) == 56, "instance layout is read by the vertex shader");

class MeshGpuCache {
  public:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        std::uint64_t id = 0;
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        Vec3 boundsCenter{0.0f};
        float boundsRadius = 0.0f;
    };

    MeshGpuCache() = default;
    ~MeshGpuCache();
    MeshGpuCache(const MeshGpuCache&) = delete;
    MeshGpuCache& operator=(const MeshGpuCache&) = delete;

    /// Sets the buffer that instance attributes are read from (before any get()).
    void setInstanceBuffer(GLuint buffer) { instanceBuffer_ = buffer; }
    /// Index of the mesh's entry, uploading it on first use.
    int get(const MeshPtr& mesh);
    Entry& entry(int index) { return entries_[static_cast<std::size_t>(index)]; }
    int size() const { return static_cast<int>(entries_.size()); }
    /// Points the instance attributes of an entry's vertex array at `byteOffset` in the
    /// instance buffer.
    void bindInstances(int index, std::size_t byteOffset);
    /// Frees the GPU copies of meshes nobody holds any more; true when some went, which moves
    /// entry indices.
    bool sweep();

  private:
    void release(Entry& e);

    GLuint instanceBuffer_ = 0;
    std::vector<Entry> entries_;
    std::unordered_map<std::uint64_t, int> byId_;
};

} // namespace eng
