#pragma once
// A picture made by code: RGBA8 pixels, rows top to bottom. The renderer uploads it on first
// use and again whenever its revision moves on, so content may repaint a texture in place.

#include "platform/core/MathUtil.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

/// Four 8-bit channels of one pixel.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

class Texture {
  public:
    /// A width × height texture filled with `fill`; sizes below zero read as zero.
    Texture(int width, int height, Rgba8 fill = {}, std::string name = {})
        : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), name_(std::move(name)),
          pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

    /// Width in pixels.
    int width() const { return width_; }
    /// Height in pixels.
    int height() const { return height_; }
    /// Width and height in pixels.
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// Width over height; 1 for an empty texture.
    float aspect() const {
        return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    }
    /// Name for logs and for the renderer's cache; may be empty.
    const std::string& name() const { return name_; }

    /// Pixel at (x, y), origin top left; transparent black outside the texture.
    Rgba8 pixel(int x, int y) const { return inside(x, y) ? pixels_[index(x, y)] : Rgba8{}; }
    /// Writes the pixel at (x, y), origin top left; ignored outside the texture.
    void setPixel(int x, int y, Rgba8 c) {
        if (!inside(x, y)) return;
        pixels_[index(x, y)] = c;
        ++revision_;
    }
    /// Fills every pixel with one colour.
    void fill(Rgba8 c) {
        pixels_.assign(pixels_.size(), c);
        ++revision_;
    }
    /// All pixels, row by row from the top; width() * height() entries.
    const std::vector<Rgba8>& pixels() const { return pixels_; }
    /// Raw bytes (r, g, b, a per pixel) for uploading.
    const std::uint8_t* data() const {
        return reinterpret_cast<const std::uint8_t*>(pixels_.data());
    }
    /// Grows by one on every change, so the renderer knows to upload again.
    std::uint64_t revision() const { return revision_; }

  private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::string name_;
    std::vector<Rgba8> pixels_;
    std::uint64_t revision_ = 0;
};

static_assert(sizeof(Rgba8) == 4, "pixels are uploaded as packed RGBA8");

/// Textures are shared between widgets, overlay entries and the renderer's cache.
using TexturePtr = std::shared_ptr<const Texture>;

} // namespace eng
