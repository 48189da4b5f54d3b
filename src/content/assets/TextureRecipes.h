#pragma once
// How each picture is painted; Textures.cpp gathers them.

#include "platform/ui/Texture.h"

namespace content::recipes {

/// The small white crosshair.
eng::TexturePtr crosshair();
/// The scope overlay, `size` pixels square.
eng::TexturePtr scopeOverlay(int size);
/// The splash logo.
eng::TexturePtr splashLogo();

/// The touch-button icons, `size` pixels square.
eng::TexturePtr fireIcon(int size);
eng::TexturePtr scopeIcon(int size);
eng::TexturePtr reloadIcon(int size);
eng::TexturePtr switchIcon(int size);
eng::TexturePtr breathIcon(int size);
/// The installed game's icon, `size` pixels square, opaque to its edges.
eng::TexturePtr appIcon(int size);
/// The padlock and the coin, `size` pixels square.
eng::TexturePtr lockIcon(int size);
eng::TexturePtr coinIcon(int size);

} // namespace content::recipes
