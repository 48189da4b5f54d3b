#pragma once
// Float text in the "C" form, shortest digits that read back exactly. LLVM 14's C++ library
// (the browser build's) has no floating-point <charconv>; there the same results come from
// the C library, tried at rising precision.

#include <charconv>
#include <system_error>

#ifndef __cpp_lib_to_chars
#include <cerrno>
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

/// Reads a float from [first, last) as std::from_chars does: the end of what was read, and
/// std::errc::result_out_of_range or invalid_argument on failure.
inline std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
#ifdef __cpp_lib_to_chars
    return std::from_chars(first, last, value);
#else
    const std::string text(first, last);
    if (text.empty() || text[0] == ' ' || text[0] == '+' || text[0] == '\t' || text[0] == '\n')
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const float read = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = read;
    return {ptr, std::errc()};
#endif
}

} // namespace eng
