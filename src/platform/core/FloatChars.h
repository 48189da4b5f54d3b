#pragma once
// Float text in the "C" form, shortest digits that read back exactly. LLVM 14's C++ library
// (the browser build's) has no floating-point <charconv>; there the same results come from
// the C library, tried at rising precision.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

#ifndef __cpp_lib_to_chars
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#endif

namespace eng {

/// Writes the shortest text that reads back as `value` into [first, last); returns its end.
inline char* floatToChars(char* first, char* last, float value) {
#ifdef __cpp_lib_to_chars
    return std::to_chars(first, last, value).ptr;
#else
    char buffer[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value || precision == 9) break;
    }
    std::string text(buffer);
    if (text.size() > static_cast<std::size_t>(last - first)) return last;
    return std::copy(text.begin(), text.end(), first);
#endif
}

/// Reads a float or double from [first, last) as std::from_chars does: the end of what was
/// read, and std::errc::result_out_of_range or invalid_argument on failure.
template <class Real>
inline std::from_chars_result floatFromChars(const char* first, const char* last, Real& value) {
#ifdef __cpp_lib_to_chars
    return std::from_chars(first, last, value);
#else
    const std::string text(first, last);
    // The C library also reads blanks, a '+' and hexadecimal, which std::from_chars does not.
    if (text.empty() || text[0] == ' ' || text[0] == '+' || text[0] == '\t' || text[0] == '\n' ||
        text.find_first_of("xX") != std::string::npos)
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const Real read = static_cast<Real>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    if constexpr (sizeof(Real) < sizeof(double)) {
        if (std::isinf(read) && !std::isinf(std::strtod(text.c_str(), nullptr)))
            return {ptr, std::errc::result_out_of_range};
    }
    value = read;
    return {ptr, std::errc()};
#endif
}

/// The bits of a float, for comparing values exactly (NaNs and signed zeros included).
inline std::uint32_t floatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace eng
