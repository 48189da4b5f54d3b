#pragma once
// An animated WebP written frame by frame (libwebp's animation encoder): the desktop's kill
// clips.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct WebPAnimEncoder;

namespace app {

class WebpClip {
  public:
    /// A clip of `width` × `height` pixels.
    WebpClip(int width, int height);
    ~WebpClip();
    WebpClip(const WebpClip&) = delete;
    WebpClip& operator=(const WebpClip&) = delete;

    /// Adds a frame of RGBA8 pixels, rows from the top, shown from `ms` milliseconds on.
    bool add(const std::vector<std::uint8_t>& rgba, int ms);
    /// Frames added.
    int frames() const { return frames_; }
    /// Writes the clip, its last frame shown until `endMs`, to `path` whole or not at all; the
    /// error, empty on success.
    std::string write(const std::string& path, int endMs);

  private:
    int width_, height_;
    WebPAnimEncoder* encoder_ = nullptr;
    int frames_ = 0;
};

} // namespace app
