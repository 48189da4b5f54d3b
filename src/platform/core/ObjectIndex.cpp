#include "ObjectIndex.h"

#include <algorithm>

namespace eng {
namespace {

bool before(const ObjectIndex::Entry& e, std::uint64_t order) {
    return e.order < order;
}

} // namespace

void ObjectIndex::add(std::string_view key, std::uint64_t order, GameObject& object) {
    auto it = lists_.find(key);
    if (it == lists_.end()) it = lists_.emplace(std::string(key), List{}).first;
    auto& entries = it->second.entries;
    // Objects join at the end of their scene; a renamed one goes back to its place.
    auto at = entries.empty() || entries.back().order < order
                  ? entries.end()
                  : std::lower_bound(entries.begin(), entries.end(), order, before);
    entries.insert(at, Entry{order, &object});
}

void ObjectIndex::remove(std::string_view key, std::uint64_t order) {
    auto it = lists_.find(key);
    if (it == lists_.end()) return;
    List& list = it->second;
    auto at = std::lower_bound(list.entries.begin(), list.entries.end(), order, before);
    if (at == list.entries.end() || at->order != order || !at->object) return;
    // A hole keeps the list sorted for the searches; holes go once they are half the list.
    at->object = nullptr;
    if (++list.holes * 2 < list.entries.size()) return;
    std::erase_if(list.entries, [](const Entry& e) { return e.object == nullptr; });
    list.holes = 0;
    if (list.entries.empty()) lists_.erase(it);
}

const std::vector<ObjectIndex::Entry>* ObjectIndex::find(std::string_view key) const {
    auto it = lists_.find(key);
    return it == lists_.end() ? nullptr : &it->second.entries;
}

} // namespace eng
