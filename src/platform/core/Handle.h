#pragma once
// Weak handles: an index into the object registry plus a generation. A handle whose target has
// been destroyed reads as empty, the way a destroyed object compares to "nothing".

#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

class Object;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

/// Registry of live engine objects (main thread only).
class ObjectRegistry {
  public:
    /// Registers a live object and returns its id.
    static ObjectId add(Object* object);
    /// Forgets an object; every handle to it reads empty from now on.
    static void remove(ObjectId id);
    /// The live object for an id, or nullptr.
    static Object* get(ObjectId id) {
        auto& slots = table();
        if (id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    /// Number of live objects (tests and soak checks read it).
    static std::size_t liveCount();

  private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& table();
};

/// Base of everything a handle can point at: scene objects and components.
class Object {
  public:
    Object() : id_(ObjectRegistry::add(this)) {}
    virtual ~Object() { ObjectRegistry::remove(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

  private:
    ObjectId id_;
};

/// Weak reference to an Object of type T; empty once the target is gone.
template <class T> class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    Handle(T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    /// The target, or nullptr when empty or destroyed.
    T* get() const { return static_cast<T*>(ObjectRegistry::get(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Empties the handle.
    void reset() { id_ = {}; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

  private:
    ObjectId id_;
};

} // namespace eng
