#include "internal/ComponentPool.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace eng::detail {
namespace {

// GCC names the address sanitizer with a macro, clang with a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LONGSHOT_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(LONGSHOT_POOL_ASAN) || defined(LONGSHOT_POOL_ON_HEAP)
constexpr bool kOnHeap = true;
#else
constexpr bool kOnHeap = false;
#endif

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kClasses = kLargestPooled / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeNode {
    FreeNode* next;
};

struct ChunkDelete {
    void operator()(std::byte* p) const { std::free(p); }
};

struct Pool {
    std::mutex mutex;
    FreeNode* free[kClasses] = {};
    std::vector<std::unique_ptr<std::byte[], ChunkDelete>> chunks;
};

Pool& pool() {
    static Pool* p = new Pool; // never destroyed: components may outlive static teardown order
    return *p;
}

std::size_t classOf(std::size_t size) {
    // Rounds up to a 16-byte step: 40 bytes gives (40 + 15) / 16 - 1 = 2, the class of 48-byte
    // slots, and 512 bytes gives 31, the last index.
    return (size + kGranule - 1) / kGranule - 1;
}

} // namespace

void* componentAlloc(std::size_t size) {
    if (kOnHeap || size > kLargestPooled) return ::operator new(size);
    const std::size_t c = classOf(size);
    const std::size_t slot = (c + 1) * kGranule;
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    if (!p.free[c]) {
        auto* base = static_cast<std::byte*>(std::malloc(kChunkBytes)); // max_align_t aligned
        if (!base) throw std::bad_alloc();
        p.chunks.emplace_back(base);
        // Thread the chunk back to front, so that allocations go up in memory.
        for (std::size_t off = kChunkBytes / slot * slot; off >= slot; off -= slot) {
            auto* node = reinterpret_cast<FreeNode*>(base + off - slot);
            node->next = p.free[c];
            p.free[c] = node;
        }
    }
    FreeNode* n = p.free[c];
    p.free[c] = n->next;
    return n;
}

void componentFree(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    if (kOnHeap || size > kLargestPooled) {
        ::operator delete(ptr);
        return;
    }
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    auto* n = static_cast<FreeNode*>(ptr);
    const std::size_t c = classOf(size);
    n->next = p.free[c];
    p.free[c] = n;
}

} // namespace eng::detail
