#include "internal/ComponentPool.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace eng::detail {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLine = 64;
constexpr std::size_t kClasses = kLargestPooled / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;
// Chunks are cut from slabs that the system may back with large pages: a crowd's frame reads
// a few lines of thousands of objects, and with small pages it waits on address translation
// as much as on memory.
#if defined(__EMSCRIPTEN__)
constexpr std::size_t kSlabBytes = kChunkBytes; // a browser's memory has no such pages
constexpr std::size_t kSlabAlign = kLine;
#else
constexpr std::size_t kSlabBytes = 2 * 1024 * 1024;
constexpr std::size_t kSlabAlign = kSlabBytes;
#endif

struct FreeNode {
    FreeNode* next;
};

struct SlabDelete {
    void operator()(std::byte* p) const { std::free(p); }
};

struct Pool {
    std::mutex mutex;
    FreeNode* free[kClasses] = {};
    std::vector<std::unique_ptr<std::byte[], SlabDelete>> slabs;
    std::size_t slabUsed = kSlabBytes; // bytes of the last slab handed out as chunks

    std::byte* newChunk() {
        if (slabUsed == kSlabBytes) {
            auto* slab = static_cast<std::byte*>(std::aligned_alloc(kSlabAlign, kSlabBytes));
            if (!slab) throw std::bad_alloc();
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_HUGEPAGE)
            madvise(slab, kSlabBytes, MADV_HUGEPAGE); // a hint: small pages work as well
#endif
            slabs.emplace_back(slab);
            slabUsed = 0;
        }
        std::byte* chunk = slabs.back().get() + slabUsed;
        slabUsed += kChunkBytes;
        return chunk;
    }
};

Pool& pool() {
    static Pool* p = new Pool; // never destroyed: components may outlive static teardown order
    return *p;
}

// Blocks of a line or more take whole lines, so that each one starts a line: an object's
// hot fields then sit where its layout put them, not across a line that a neighbour shares.
std::size_t classOf(std::size_t size) {
    const std::size_t step = size > kLine ? kLine : kGranule;
    const std::size_t slot = (size + step - 1) / step * step;
    return slot / kGranule - 1;
}

} // namespace

void* componentAlloc(std::size_t size) {
    if (size > kLargestPooled) return ::operator new(size);
    std::size_t c = classOf(size);
    std::size_t slot = (c + 1) * kGranule;
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    if (!p.free[c]) {
        // Chunks are line-aligned, and so are the slots of a line or more.
        std::byte* base = p.newChunk();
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

void componentFree(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    if (size > kLargestPooled) {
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

void* objectAlloc(std::size_t size, std::align_val_t align) {
#if defined(__SANITIZE_ADDRESS__)
    return ::operator new(size, align);
#else
    (void)align; // slots of a size that is a multiple of the alignment keep to it
    return componentAlloc(size);
#endif
}

void objectFree(void* p, std::size_t size, std::align_val_t align) noexcept {
#if defined(__SANITIZE_ADDRESS__)
    (void)size;
    ::operator delete(p, align);
#else
    (void)align;
    componentFree(p, size);
#endif
}

} // namespace eng::detail
