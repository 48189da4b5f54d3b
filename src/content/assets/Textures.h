#pragma once
// Every flat picture of the game, painted by code at start-up. Textures::get() paints them on
// first use (once per process, from any thread) and hands out the same textures afterwards:
//
//     const content::Textures& t = content::Textures::get();
//     gun.CrosshairImg = t.crosshair;
//     gun.CrosshairZoom = t.scopeOverlay;
//
// Shapes meant to take a widget's tint (button, health bar, lock, white) are painted white;
// the rest carry their own colours and want a white tint.

#include "platform/core/MathUtil.h"
#include "platform/ui/Texture.h"

#include <string>

namespace content {

struct Textures {
    /// Side of the square scope overlay, pixels (drawn stretched to the screen height).
    static constexpr int kScopeSize = 1024;
    /// Side of the round touch-button icons, pixels.
    static constexpr int kIconSize = 256;

    /// Unscoped aim mark: a small white cross with a centre dot, 32 × 32.
    eng::TexturePtr crosshair;
    /// The scope, square: opaque black outside the circle, a thin black reticle with mil-dots
    /// and a faint dark vignette at the rim; clear in the middle.
    eng::TexturePtr scopeOverlay;
    /// The title "LONGSHOT" over an amber rule with a reticle, on transparent (1024 × 256);
    /// meant for a black screen.
    eng::TexturePtr splashLogo;
    /// Round touch-button icons: white glyphs on a dark translucent disc with a white ring.
    eng::TexturePtr fireIcon;
    eng::TexturePtr scopeIcon;
    eng::TexturePtr reloadIcon;
    eng::TexturePtr switchIcon;
    eng::TexturePtr breathIcon;
    /// A rounded rectangle (512 × 128), white with a soft shade and rim: tint it.
    eng::TexturePtr button;
    /// A panel (512 × 320, stretched to size): the HUD slate at 85 % with a light rim; use
    /// untinted.
    eng::TexturePtr panel;
    /// A padlock (128 × 128), white, keyhole clear: tint it.
    eng::TexturePtr lockIcon;
    /// An amber coin with a star (128 × 128).
    eng::TexturePtr coinIcon;
    /// The health bar's fill (256 × 32), white with a highlight: tint it.
    eng::TexturePtr healthBarFill;
    /// Opaque white (4 × 4): plain rectangles, fades, bars.
    eng::TexturePtr white;

    /// The game's textures, painted on the first call and shared afterwards.
    static const Textures& get();
    /// Paints the next picture of the set get() hands out, for a build without threads (which
    /// then finds it painted); true once all are. Not alongside get() on another thread.
    static bool makeSome();
    /// The splash logo alone (the same texture as get().splashLogo), for the first screen,
    /// which need not wait for the rest.
    static const eng::TexturePtr& logo();
    /// Paints a fresh set (what get() does once).
    static Textures build();
    /// A rounded rectangle of any size: `fill` inside a rim `rimWidth` pixels wide in `rim`;
    /// for widgets whose aspect differs from the stock button and panel.
    static eng::TexturePtr roundedRect(int width, int height, float radius, const eng::Vec4& fill,
                                       const eng::Vec4& rim, float rimWidth, std::string name);
};

} // namespace content
