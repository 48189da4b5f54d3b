/*
 * Hands out memory for components from free lists, one per size class, and uses the global heap
 * for larger ones. A list that runs empty is refilled by cutting a new chunk into slots; a freed
 * slot goes on top of its list and is the first reused. One mutex guards the lists and the chunks,
 * which are kept until the process ends.
 */
#include "ComponentPool.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace eng::detail {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 512;
constexpr std::size_t kClasses = kMaxPooled / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeNode {
    FreeNode* next;
};

struct ChunkDelete {
    void operator()(std::byte* p) const { ::operator delete[](p, std::align_val_t{64}); }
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
    if (size > kMaxPooled) return ::operator new(size);
    std::size_t c = classOf(size);
    std::size_t slot = (c + 1) * kGranule;
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    if (!p.free[c]) {
        // Cache-line aligned, so 64-byte classes sit one to a line.
        p.chunks.emplace_back(new (std::align_val_t{64}) std::byte[kChunkBytes]);
        std::byte* base = p.chunks.back().get();
        // Thread the chunk front to back so that allocations go up in memory.
        for (std::size_t off = (kChunkBytes / slot - 1) * slot + slot; off >= slot; off -= slot) {
            auto* node = reinterpret_cast<FreeNode*>(base + off - slot);
            node->next = p.free[c];
            p.free[c] = node;
        }
    }
    FreeNode* n = p.free[c];
    p.free[c] = n->next;
    return n;
}

// The size must match the one given to componentAlloc, since it alone decides between heap and
// pool and picks the list.
void componentFree(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    if (size > kMaxPooled) {
        ::operator delete(ptr);
        return;
    }
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    auto* n = static_cast<FreeNode*>(ptr);
    std::size_t c = classOf(size);
    n->next = p.free[c];
    p.free[c] = n;
}

} // namespace eng::detail
