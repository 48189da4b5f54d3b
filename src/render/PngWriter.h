#pragma once
// Screenshots as PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Writes RGBA8 pixels (rows from the top) as an opaque PNG; false with a log line on failure.
bool writePng(const std::string& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);

} // namespace eng
