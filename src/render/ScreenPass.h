#pragma once
// The 2D part of a frame: screen widgets canvas by canvas, the frame's overlay list, then the
// canvases that sit above it (fades), all through one sprite batch.

#include "platform/ui/Rect.h"

#include <string>
#include <vector>

namespace eng {

class Canvas;
class Engine;
class FontAtlas;
class Image;
class Label;
class SpriteBatch;
class TextureCache;
class Widget;
struct OverlayEntry;

/// Canvases at this sort order or above draw after the overlay list (fades cover the
/// crosshair and the scope).
inline constexpr int kAboveOverlaySortOrder = 1000;

class ScreenPass {
  public:
    ScreenPass(SpriteBatch& batch, FontAtlas& fonts, TextureCache& textures)
        : batch_(batch), fonts_(fonts), textures_(textures) {}

    /// Draws widgets, overlay list and upper canvases; the batch must have begun.
    void draw(const Engine& engine);

    /// Draws one widget as the screen shows it (images, panels, labels, buttons, sliders).
    void drawWidget(const Widget& widget);
    /// Draws text in a rectangle with a 3 × 3 alignment (0 left/top, 1 centre, 2 right/bottom),
    /// lines split at '\n'. Sizes in screen pixels.
    void drawText(const std::string& text, float size, bool bold, const Rect& box, int alignX,
                  int alignY, const Vec4& color);

  private:
    void drawCanvases(const Engine& engine, bool above);
    void drawOverlay(const Engine& engine);
    void drawImage(const Image& image, const Vec4& color);
    void drawSliced(const Image& image, unsigned texture, const Vec4& color);
    void drawRadial(const Image& image, unsigned texture, const Vec4& color);
    void drawLabel(const Label& label, const Vec4& color);

    SpriteBatch& batch_;
    FontAtlas& fonts_;
    TextureCache& textures_;
    std::vector<const OverlayEntry*> overlay_;
};

} // namespace eng
