#pragma once
// Screenshots without a visible window (the headless host under a virtual display): a hidden
// SDL window lends its GL context, the frame is drawn into an offscreen target of the asked
// size and written as PNG. The context and renderer are made on first use and kept.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

namespace adsdk {
class AdSimulation;
}
class Engine;

/// Draws the engine's current frame at `width` × `height` pixels into a PNG file; false with a
/// log line when there is no display, no context, or the file cannot be written. The ads of
/// `ads` are drawn on top when given.
bool renderSceneToPng(Engine& engine, int width, int height, const std::string& file,
                      const adsdk::AdSimulation* ads = nullptr);
/// Draws the engine's current frame offscreen and hands back its RGBA8 pixels, rows from the
/// top (tests read them); false when there is no display or context.
bool renderSceneToPixels(const Engine& engine, int width, int height,
                         std::vector<std::uint8_t>& rgba, const adsdk::AdSimulation* ads = nullptr);
/// Frees the hidden window, its context and the offscreen renderer (also done at exit).
void shutdownOffscreenRenderer();

} // namespace eng
