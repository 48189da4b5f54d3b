/*
 * Checks that the buffer covers the picture, drops the alpha channel and lets stb_image_write
 * encode the file.
 */
#include "PngWriter.h"

#include "platform/core/Log.h"

#include <stb_image_write.h>

namespace eng {

bool writePng(const std::string& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    // Negative sides count as 0, as the cast would turn them into huge sizes. A 2 by 3 picture
    // needs 24 bytes here and 18 as RGB.
    std::size_t need = static_cast<std::size_t>(width > 0 ? width : 0) *
                       static_cast<std::size_t>(height > 0 ? height : 0) * 4;
    if (need == 0 || rgba.size() < need) {
        Log::error("Screenshot " + file + " has no pixels to write");
        return false;
    }
    // Screens are opaque; a stray alpha from blending must not make the picture see-through.
    std::vector<std::uint8_t> rgb(need / 4 * 3);
    for (std::size_t i = 0, j = 0; i < need; i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    // The last argument is the row stride in bytes; the rows have no padding.
    if (!stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3)) {
        Log::error("Could not write the screenshot " + file);
        return false;
    }
    Log::info("Screenshot written to " + file);
    return true;
}

} // namespace eng
