#pragma once
// Colours are Vec4 (red, green, blue, alpha), each 0 to 1, in sRGB as an artist picks them.

#include "platform/core/MathUtil.h"

#include <cstdint>

namespace eng {

/// Colour of a 0xRRGGBB value with an alpha of 0 to 1.
constexpr Vec4 colorFromHex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xffu) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xffu) / 255.0f,
            static_cast<float>(rgb & 0xffu) / 255.0f, alpha};
}

constexpr Vec4 kColorWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kColorBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Vec4 kColorClear{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace eng
