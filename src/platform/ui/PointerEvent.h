#pragma once
// One pointer (the mouse or a finger) as the widgets see it.

#include "platform/core/MathUtil.h"

#include <cstdint>

namespace eng {

/// Identifies a pointer: the mouse, or a finger by the id the host gives it.
using PointerId = std::int64_t;
/// The mouse's pointer id; fingers use their own ids.
inline constexpr PointerId kMousePointer = -1;

struct PointerEvent {
    PointerId pointer = kMousePointer;
    /// Where the pointer is, screen pixels (origin top left, y down).
    Vec2 position{0.0f};
    /// Movement since the pointer's previous event, screen pixels.
    Vec2 delta{0.0f};
};

} // namespace eng
