/*
 * Formats floats with std::to_chars, which ignores the locale, so the decimal separator stays a
 * point.
 */
#include "TextForm.h"

#include <charconv>

namespace textform {

std::string number(float value) {
    // The shortest text of a float, such as -1.1754944e-38, fits with room to spare.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string vector(const eng::Vec3& v) {
    return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")";
}

} // namespace textform
