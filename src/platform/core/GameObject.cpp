#include "GameObject.h"

#include "Engine.h"
#include "Log.h"
#include "Scene.h"
#include "internal/ComponentPool.h"

#include <algorithm>
#include <utility>

namespace eng {

void* GameObject::operator new(std::size_t size) {
    return detail::componentAlloc(size);
}

void GameObject::operator delete(void* p, std::size_t size) {
    detail::componentFree(p, size);
}

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this, scene.engine().transformChanges()) {
}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_->engine();
}

void GameObject::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::exchange(name_, std::move(name));
    scene_->renamed(*this, old);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::exchange(tag_, std::move(tag));
    scene_->retagged(*this, old);
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::warning("Layer " + std::to_string(layer) + " of \"" + name_ +
                     "\" is outside 0-31; kept at " + std::to_string(layer_));
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    transform_.tellLayerChanged();
}

// A layer outside 0-31 leaves the whole subtree as it was and logs one warning per object.
void GameObject::setLayerRecursively(int layer) {
    setLayer(layer);
    for (GameObject* c : children_)
        c->setLayerRecursively(layer);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const GameObject* up = parent();
    refreshActive(up ? up->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!destroying_) engine().lifecycle().activeChanged(*this, now);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->refreshActive(now);
}

GameObject* GameObject::child(std::string_view name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// "a/b" looks up child "a", then its child "b". An empty path returns this object, and a trailing
// slash changes nothing, but a leading slash looks for a child with an empty name.
GameObject* GameObject::findPath(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        at = at->child(part);
        if (!at) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    GameObject* old = this->parent();
    if (parent == old) return;
    for (GameObject* p = parent; p; p = p->parent()) {
        if (p == this) {
            Log::warning("\"" + name_ + "\" cannot become a child of its own descendant");
            return;
        }
    }
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    noteRemovalAbove();
    if (old) std::erase(old->children_, this);
    linkParent(parent);
    if (parent) {
        parent->children_.push_back(this);
        if (&parent->scene() != scene_) parent->scene().adoptHierarchy(*this);
    }
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
    } else {
        transform_.touch();
    }
    // A new parent is a move even when the local values stay; it also keeps a told parent's
    // children told.
    if (!transform_.told_) transform_.tell();
    refreshActive(parent ? parent->activeInHierarchy_ : true);
}

GameObject& GameObject::createChild(std::string name) {
    return scene_->createObject(std::move(name), this);
}

Component* GameObject::getComponentByName(std::string_view className) const {
    for (auto& c : components_)
        if (c->classInfo().isNamed(className)) return c.get();
    return nullptr;
}

bool GameObject::sendMessage(std::string_view method, const CallArg& arg) {
    bool any = false;
    // Index loop: an operation may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroying() || !c.classInfo().method(method)) continue;
        c.call(method, arg);
        any = true;
    }
    if (!any)
        Log::warning("No component of \"" + name_ + "\" has an operation \"" + std::string(method) +
                     "\"");
    return any;
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine().lifecycle().attached(ref, *this);
    return ref;
}

void GameObject::noteRemovalAbove() {
    transform_.unlistFromParent();
    for (GameObject* p = parent(); p; p = p->parent())
        ++p->removalsBelow_;
}

void GameObject::collectHierarchy(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (GameObject* c : children_)
        c->collectHierarchy(out);
}

} // namespace eng
