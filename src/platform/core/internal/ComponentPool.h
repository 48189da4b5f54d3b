#pragma once
// Size-class pool for components and scene objects: those of one class sit side by side in
// memory, so the frame-hook pass walks them without a cache miss per call, on memory that the
// system may back with large pages.

#include <cstddef>
#include <new>

namespace eng::detail {

/// Largest block the pool keeps in its size classes; larger ones come from the heap.
inline constexpr std::size_t kLargestPooled = 512;

/// Memory for one component of `size` bytes.
void* componentAlloc(std::size_t size);
/// Returns memory from componentAlloc.
void componentFree(void* p, std::size_t size) noexcept;
/// Memory for a scene object of `size` bytes aligned to `align` (its size a multiple of it):
/// from the pool, or under the address sanitizer from the heap, so that it still sees a use
/// after destruction.
void* objectAlloc(std::size_t size, std::align_val_t align);
/// Returns memory from objectAlloc.
void objectFree(void* p, std::size_t size, std::align_val_t align) noexcept;

} // namespace eng::detail
