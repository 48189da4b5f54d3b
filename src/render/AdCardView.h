#pragma once
// How a simulated ad looks on screen: the full-screen card ("Advertisement", the network, the
// format, a countdown and a close button) and the 320 × 50 banner strips. The host uses the
// same layout to find the close button under a click.

#include "platform/ui/Rect.h"

namespace eng {

namespace adsdk {
class AdSimulation;
}
class ScreenPass;
class SpriteBatch;
class UiSystem;

class AdCardView {
  public:
    /// Title of the full-screen card.
    static constexpr const char* kTitle = "Advertisement";

    /// The full-screen card's close button on a screen of `screen` pixels; with `ui`, inside
    /// its safe area, clear of the edges and at least its smallest touch size.
    static Rect closeButtonRect(Vec2 screen, const UiSystem* ui = nullptr);
    /// Draws the banners on screen, then the full-screen card if one shows.
    static void draw(const adsdk::AdSimulation& ads, Vec2 screen, const UiSystem* ui,
                     SpriteBatch& batch, ScreenPass& text);
};

} // namespace eng
