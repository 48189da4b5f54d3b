#pragma once
// One scene's objects by a key (their name, or their tag), each key's list in scene order, so
// that a look-up by name or tag reads only the objects that carry it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class GameObject;

class ObjectIndex {
  public:
    struct Entry {
        std::uint64_t order; ///< the object's place in its scene's order
        GameObject* object;  ///< nullptr once removed, until the list is tidied
    };

    /// Adds an object under `key` at its place `order` (usually the end).
    void add(std::string_view key, std::uint64_t order, GameObject& object);
    /// Removes the object at `order` from `key`'s list.
    void remove(std::string_view key, std::uint64_t order);
    /// The list under `key` in scene order (removed entries read nullptr), or nullptr.
    const std::vector<Entry>* find(std::string_view key) const;

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    struct List {
        std::vector<Entry> entries;
        std::size_t holes = 0;
    };
    std::unordered_map<std::string, List, Hash, std::equal_to<>> lists_;
};

} // namespace eng
