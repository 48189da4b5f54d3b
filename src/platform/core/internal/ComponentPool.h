#pragma once
// Size-class pool for components and scene objects: those of one size sit side by side in
// memory, so the frame-hook pass walks them without a heap search per block.
//
// Under the address sanitizer, and in any build configured with LONGSHOT_POOL_ON_HEAP, every
// block comes from the heap instead: the sanitizer then reports a use of a destroyed component
// or object as it does for any freed block.

#include <cstddef>

namespace eng::detail {

/// Largest block the pool keeps in its size classes, bytes; larger ones come from the heap.
inline constexpr std::size_t kLargestPooled = 512;

/// Memory for one component or scene object of `size` bytes (aligned as operator new).
void* componentAlloc(std::size_t size);
/// Returns memory from componentAlloc; `size` is the one it was asked for.
void componentFree(void* p, std::size_t size) noexcept;

} // namespace eng::detail
