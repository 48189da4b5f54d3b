#pragma once
// Textures made by code, on the GPU: uploaded on first use and again when their revision moves
// on; copies of textures nobody holds any more are freed by sweep().

#include "Gl.h"
#include "platform/ui/Texture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace eng {

class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The GL texture of `texture`, up to date; 0 for an empty or missing texture.
    GLuint get(const TexturePtr& texture);
    /// Frees the copies of textures that are gone.
    void sweep();
    /// Textures held on the GPU.
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        GLuint name = 0;
        std::uint64_t revision = 0;
        int width = 0, height = 0;
    };
    std::unordered_map<const Texture*, Entry> entries_;
};

} // namespace eng
