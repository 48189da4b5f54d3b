#include "internal/BulletMemory.h"

#include "platform/core/internal/ComponentPool.h"

#include <LinearMath/btAlignedAllocator.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace eng::physics {

// Under the address sanitizer Bullet keeps to the heap, where it watches each block.
#if !defined(__SANITIZE_ADDRESS__)
namespace {

// Every block has a word in front of it, as Bullet's own allocator lays them out: for a block
// from the heap the address that the heap gave (even), for a block from the pool its slot's
// size shifted up by one with the low bit set. So a block that Bullet took before the pool
// was in use, which holds the heap's address there, is still freed right.
constexpr std::size_t kBulletAlign = 16;      // what Bullet asks of its blocks
constexpr std::size_t kHeader = kBulletAlign; // keeps a pool block at that alignment
constexpr std::uintptr_t kPooled = 1;

void* allocate(std::size_t size, int alignment) {
    const std::size_t align =
        std::max<std::size_t>(static_cast<std::size_t>(alignment), kBulletAlign);
    std::byte* block = nullptr;
    if (align <= kHeader && size + kHeader <= detail::kLargestPooled) {
        const std::size_t slot = size + kHeader;
        block = static_cast<std::byte*>(detail::componentAlloc(slot)) + kHeader;
        reinterpret_cast<std::uintptr_t*>(block)[-1] = (slot << 1) | kPooled;
    } else {
        auto* real = static_cast<std::byte*>(std::malloc(size + sizeof(void*) + align - 1));
        if (!real) return nullptr;
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(real) + sizeof(void*);
        block = reinterpret_cast<std::byte*>((at + align - 1) & ~(align - 1));
        reinterpret_cast<void**>(block)[-1] = real;
    }
    std::memset(block, 0, size); // Bullet's own allocator hands out zeroed blocks
    return block;
}

void release(void* p) {
    if (!p) return;
    const std::uintptr_t word = static_cast<std::uintptr_t*>(p)[-1];
    if (word & kPooled) {
        const std::size_t slot = word >> 1;
        detail::componentFree(static_cast<std::byte*>(p) - kHeader, slot);
    } else {
        std::free(reinterpret_cast<void*>(word));
    }
}

} // namespace
#endif

void usePoolForBullet() {
#if !defined(__SANITIZE_ADDRESS__)
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustomAligned(allocate, release); });
#endif
}

} // namespace eng::physics
