/*
 * Hands out slot numbers for live objects and reuses freed ones. Each removal raises the slot's
 * generation, so old ids stop matching: after slot 5 at generation 1 is freed, its next object
 * gets {5, 2} and {5, 1} reads empty.
 */
#include "Handle.h"

namespace eng {
namespace {
std::vector<std::uint32_t>& freeList() {
    static std::vector<std::uint32_t> list;
    return list;
}
std::size_t& live() {
    static std::size_t n = 0;
    return n;
}
} // namespace

std::vector<ObjectRegistry::Slot>& ObjectRegistry::table() {
    static std::vector<Slot> slots(1); // slot 0 stays empty so a zero id is never live
    return slots;
}

ObjectId ObjectRegistry::add(Object* object) {
    auto& slots = table();
    auto& free = freeList();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    ++live();
    return {index, slots[index].generation};
}

void ObjectRegistry::remove(ObjectId id) {
    auto& slots = table();
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation)
        return;
    Slot& s = slots[id.index];
    s.object = nullptr;
    // On wrap-around the count skips 0, which is kept for empty ids.
    if (++s.generation == 0) s.generation = 1;
    freeList().push_back(id.index);
    --live();
}

std::size_t ObjectRegistry::liveCount() {
    return live();
}

} // namespace eng
