#pragma once
// The frame's overlay drawing list: during the overlay hook components record "draw this
// texture in this rectangle with this tint at this depth"; the renderer draws what is left at
// the end of the frame, and tests read it. The list empties itself when the next overlay pass
// begins, so each frame shows only what that frame recorded.

#include "Rect.h"
#include "Texture.h"
#include "platform/core/EngineSystem.h"

#include <cstdint>
#include <vector>

namespace eng {

struct OverlayEntry {
    TexturePtr texture;
    /// Where the texture is stretched to, screen pixels (origin top left, y down).
    Rect rect;
    /// Multiplies the texture's colours, rgba 0..1.
    Vec4 tint{1.0f};
    /// Larger depths lie behind smaller ones; equal depths keep the order of recording.
    int depth = 0;
};

class OverlayList : public EngineSystem {
  public:
    /// Registers the engine's overlay list, or returns the one already registered.
    static OverlayList& install(Engine& engine);
    /// The engine's overlay list, or nullptr when none is registered.
    static OverlayList* find(const Engine& engine);

    /// Records a texture drawn in `rect` (pixels) with the current tint and depth; a missing
    /// texture is skipped (logged once).
    void draw(const Rect& rect, TexturePtr texture);
    /// Records a texture drawn in `rect` (pixels) with an explicit tint, at the current depth.
    void draw(const Rect& rect, TexturePtr texture, const Vec4& tint);

    /// Tint used by draws that name none; opaque white at the start of every pass.
    const Vec4& color() const { return color_; }
    void setColor(const Vec4& rgba) { color_ = rgba; }
    /// Depth given to the next draws; 0 at the start of every pass.
    int depth() const { return depth_; }
    void setDepth(int depth) { depth_ = depth; }

    /// Entries in the order they were recorded.
    const std::vector<OverlayEntry>& entries() const { return entries_; }
    /// Entries back to front: larger depth first, equal depths in recording order.
    std::vector<OverlayEntry> inDrawOrder() const;
    /// Empties the list and resets tint and depth.
    void clear();

    /// Clears the previous frame's entries before the overlay hooks run.
    void beginOverlay(Engine&) override { clear(); }

  private:
    std::vector<OverlayEntry> entries_;
    Vec4 color_{1.0f};
    int depth_ = 0;
    bool warnedMissing_ = false;
};

} // namespace eng
