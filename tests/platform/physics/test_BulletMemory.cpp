// Bullet's blocks from the engine's pool: aligned and zeroed as Bullet's own allocator gives
// them, of every size, and each one given back to where it came from, also a block that
// Bullet took from the heap before the pool was in use.

#include "platform/physics/internal/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

bool zeroed(const void* p, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(p);
    return std::all_of(b, b + size, [](unsigned char c) { return c == 0; });
}

} // namespace

TEST(BulletMemory, BlocksComeAlignedAndZeroedAndGoBackWhereTheyCameFrom) {
    // Laid out as Bullet's own allocator does it: the heap's address in the word in front.
    constexpr std::size_t kOld = 64;
    auto* real = static_cast<char*>(std::malloc(kOld + sizeof(void*) + 15));
    ASSERT_NE(real, nullptr);
    const auto at =
        (reinterpret_cast<std::uintptr_t>(real) + sizeof(void*) + 15) & ~std::uintptr_t{15};
    auto* old = reinterpret_cast<char*>(at);
    reinterpret_cast<void**>(old)[-1] = real;

    eng::physics::usePoolForBullet();
    const std::size_t sizes[] = {1, 56, 88, 376, 496, 497, 4096};
    for (int round = 0; round < 2; ++round) { // the second round reuses the slots
        std::vector<void*> blocks;
        for (std::size_t size : sizes) {
            void* p = btAlignedAlloc(size, 16);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
            EXPECT_TRUE(zeroed(p, size)) << size << " bytes, round " << round;
            std::memset(p, 0xab, size);
            blocks.push_back(p);
        }
        for (void* p : blocks)
            btAlignedFree(p);
    }
    btAlignedFree(old);
}
