#include "Scene.h"

#include "Engine.h"

#include <algorithm>

namespace eng {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    Scene& home = parent ? parent->scene() : *this;
    auto object = std::make_unique<GameObject>(home, std::move(name));
    GameObject& ref = *object;
    home.adopt(std::move(object));
    if (parent) ref.setParent(parent, false);
    return ref;
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> out;
    out.reserve(live_);
    for (auto& o : objects_)
        if (o) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->parent()) out.push_back(o.get());
    return out;
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
    ++live_;
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
    for (auto& o : objects_) {
        if (o.get() == &object) {
            --live_;
            compactNeeded_ = true;
            return std::move(o);
        }
    }
    return nullptr;
}

void Scene::adoptHierarchy(GameObject& root) {
    std::vector<GameObject*> subtree;
    root.collectHierarchy(subtree);
    for (GameObject* o : subtree) {
        Scene& from = o->scene();
        if (&from == this) continue;
        auto owned = from.release(*o);
        from.compact();
        if (owned) adopt(std::move(owned));
    }
}

void Scene::compact() {
    if (!compactNeeded_) return;
    compactNeeded_ = false;
    std::erase_if(objects_, [](const auto& o) { return o == nullptr; });
}

} // namespace eng
