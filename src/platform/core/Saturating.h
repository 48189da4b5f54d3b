#pragma once
// Counters that grow for as long as a player plays (coins, score, kills) stop at their type's
// limit instead of wrapping to a negative value.

#include <concepts>
#include <limits>

namespace eng {

/// a + b, clamped to the limits of T.
template <std::integral T> constexpr T saturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

} // namespace eng
