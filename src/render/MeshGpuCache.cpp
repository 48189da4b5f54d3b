/*
 * Keeps one vertex array with its buffers per mesh id. get() returns the known entry or converts
 * and uploads the mesh, then bindInstances() points the instance attributes into the shared
 * buffer, which must be set by then. sweep() drops entries whose mesh has expired and renumbers
 * the rest, so indices from get() hold only until it returns true. Uploading and freeing need the
 * GL context current.
 */
#include "MeshGpuCache.h"

#include <cstddef>

namespace eng {

namespace {

// Tightly packed at 16 bytes: 12 for the position and 4 for the colour.
struct GpuVertex {
    float position[3];
    std::uint8_t color[4];
};

// Clamps first, because converting an out-of-range float to a byte is undefined, then rounds to
// nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t toByte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

// With a buffer bound, GL takes the pointer argument of an attribute as a byte offset into that
// buffer.
const void* offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

MeshGpuCache::~MeshGpuCache() {
    for (Entry& e : entries_)
        release(e);
}

int MeshGpuCache::get(const MeshPtr& mesh) {
    auto it = byId_.find(mesh->id());
    if (it != byId_.end()) return it->second;

    std::vector<GpuVertex> vertices;
    vertices.reserve(mesh->vertices().size());
    for (const MeshVertex& v : mesh->vertices())
        vertices.push_back(
            {{v.position.x, v.position.y, v.position.z},
             {toByte(v.color.x), toByte(v.color.y), toByte(v.color.z), toByte(v.color.w)}});
    Entry e;
    e.mesh = mesh;
    e.id = mesh->id();
    e.indexCount = static_cast<GLsizei>(mesh->indices().size());
    // The sphere encloses the bounding box: corners (0,0,0) and (2,4,4) give centre (1,2,2) and
    // radius 6 / 2 = 3.
    e.boundsCenter = (mesh->boundsMin() + mesh->boundsMax()) * 0.5f;
    e.boundsRadius = glm::length(mesh->boundsMax() - mesh->boundsMin()) * 0.5f;

    glGenVertexArrays(1, &e.vao);
    glBindVertexArray(e.vao);
    glGenBuffers(1, &e.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          offset(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                          offset(offsetof(GpuVertex, color)));
    glGenBuffers(1, &e.indexBuffer);
    // The vertex array records this binding, so it must be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    // Attributes 2 to 4 are the matrix rows, 5 the colour and 6 the flags; divisor 1 advances them
    // once per instance instead of per vertex.
    for (GLuint a = 2; a <= 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    int index = static_cast<int>(entries_.size());
    entries_.push_back(e);
    byId_[e.id] = index;
    bindInstances(index, 0);
    return index;
}

void MeshGpuCache::bindInstances(int index, std::size_t byteOffset) {
    Entry& e = entry(index);
    glBindVertexArray(e.vao);
    // Each pointer call below captures the buffer bound here. The entry's vertex array stays bound
    // on return.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr GLsizei stride = sizeof(MeshInstance);
    // A row takes 16 bytes. For the third instance, byteOffset is 2 * 56 = 112, which puts the
    // rows at 112, 128 and 144, the colour at 160 and the flags at 164.
    for (GLuint r = 0; r < 3; ++r)
        glVertexAttribPointer(2 + r, 4, GL_FLOAT, GL_FALSE, stride,
                              offset(byteOffset + offsetof(MeshInstance, row) + r * 16));
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          offset(byteOffset + offsetof(MeshInstance, color)));
    // Not normalised, so a flag of 1 reaches the shader as 1.0 and not 1/255.
    glVertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          offset(byteOffset + offsetof(MeshInstance, flags)));
}

bool MeshGpuCache::sweep() {
    bool changed = false;
    for (Entry& e : entries_) {
        if (e.mesh.expired()) {
            release(e);
            changed = true;
        }
    }
    if (!changed) return false;
    // release() zeroes vao, which marks the entries to remove. Later ones move down, so the id map
    // is rebuilt: with the middle of three gone, index 2 becomes 1.
    std::erase_if(entries_, [](const Entry& e) { return e.vao == 0; });
    byId_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        byId_[entries_[i].id] = static_cast<int>(i);
    return true;
}

void MeshGpuCache::release(Entry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vertexBuffer) glDeleteBuffers(1, &e.vertexBuffer);
    if (e.indexBuffer) glDeleteBuffers(1, &e.indexBuffer);
    e.vao = e.vertexBuffer = e.indexBuffer = 0;
}

} // namespace eng
