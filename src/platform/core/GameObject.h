#pragma once
// A scene object: name, tag, layer, active flag, a transform and components, in a hierarchy.

#include "Component.h"
#include "Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scene;

class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    // Objects come from the pool that components use, beside them in memory.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer index 0–31; physics masks and cameras filter on it.
    int layer() const { return layer_; }
    void setLayer(int layer);
    /// Sets the layer of this object and every descendant.
    void setLayerRecursively(int layer);

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object; hooks of the affected components follow.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    GameObject* parent() const {
        const Transform* p = transform_.parent_;
        return p ? p->owner_ : nullptr;
    }
    const std::vector<GameObject*>& children() const { return children_; }
    /// Direct child with that name, or nullptr.
    GameObject* child(std::string_view name) const;
    /// Descendant found by a path of names separated by '/', or nullptr.
    GameObject* findPath(std::string_view path) const;
    /// Reparents this object; keeps its world pose when worldPositionStays.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    /// Creates a child object.
    GameObject& createChild(std::string name);
    /// True once a destruction of this object is pending or done.
    bool destroying() const { return destroying_; }
    /// Counts the objects taken from below this one (destroyed or reparented away); a holder
    /// of raw pointers to descendants finds them still alive while it stays the same.
    std::uint32_t removalsBelow() const { return removalsBelow_; }
    /// Appends this object and its descendants to `out`, parents before children.
    void collectHierarchy(std::vector<GameObject*>& out);

    /// Adds a component of type T built from args; returns it.
    template <class T, class... Args> T& addComponent(Args&&... args);
    /// First component of type T (or derived), or nullptr.
    template <class T> T* getComponent() const;
    /// Every component of type T (or derived).
    template <class T> std::vector<T*> getComponents() const;
    /// First T on this object or a descendant (depth first, child order).
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    /// Every T on this object and its descendants (depth first, child order).
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    /// First T on this object or an ancestor.
    template <class T> T* getComponentInParent() const;
    /// First component whose class (or a base) is named className.
    Component* getComponentByName(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls a named operation on every component of this object that has it; logs when none.
    bool sendMessage(std::string_view method, const CallArg& arg = {});

  private:
    friend class Lifecycle;
    friend class Scene;

    Component& attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    /// Counts a removal from below on every ancestor; the parent stops listing the transform
    /// among the ones its moves tell.
    void noteRemovalAbove();

    /// Links this object below `parent` (or none) in the transforms; the lists stay the
    /// caller's.
    void linkParent(GameObject* parent) {
        transform_.parent_ = parent ? &parent->transform_ : nullptr;
        ++transform_.changes_->scales; // the scales above are others now
    }

    Scene* scene_;
    std::ptrdiff_t slot_ = -1; // index in the scene's slots; -1 while in none
    std::uint64_t order_ = 0;  // place in the scene's order, kept while it stays there
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    std::uint32_t removalsBelow_ = 0;
    std::vector<GameObject*> children_;
    Transform transform_; // before the components, which may reach it as they go
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
    static_assert(
        DeclaredComponent<T>,
        "a component class declares itself first in its body: ENG_COMPONENT(Class, Base)");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
}

template <class T> T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (GameObject* child : children_)
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getComponents<T>())
        out.push_back(t);
    for (GameObject* child : children_)
        for (T* t : child->getComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T> T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

} // namespace eng
