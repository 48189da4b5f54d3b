#include "Scene.h"

#include "Engine.h"

#include <algorithm>

namespace eng {
namespace {

GameObject* firstActive(const std::vector<ObjectIndex::Entry>* list) {
    if (list)
        for (const ObjectIndex::Entry& e : *list)
            if (e.object && e.object->activeInHierarchy()) return e.object;
    return nullptr;
}

} // namespace

// --- View -----------------------------------------------------------------------------------

ObjectView::ObjectView(const Scene* first, const Scene* second) : scenes_{first, second} {
    for (int i = 0; i < 2; ++i)
        ends_[i] = scenes_[i] ? scenes_[i]->slots_.size() : 0;
}

ObjectView::iterator::iterator(const ObjectView* view, int part, std::size_t at)
    : view_(view), part_(part), at_(at) {
    settle();
}

GameObject* ObjectView::iterator::operator*() const {
    return view_->scenes_[part_]->slots_[at_].get();
}

ObjectView::iterator& ObjectView::iterator::operator++() {
    ++at_;
    settle();
    return *this;
}

void ObjectView::iterator::settle() {
    while (part_ < 2) {
        const Scene* scene = view_->scenes_[part_];
        // The slots never shrink while game code runs; the bound guards the teardown.
        std::size_t end = scene ? std::min(view_->ends_[part_], scene->slots_.size()) : 0;
        while (at_ < end && !scene->slots_[at_])
            ++at_;
        if (at_ < end) return;
        ++part_;
        at_ = 0;
    }
}

// --- Scene ----------------------------------------------------------------------------------

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    // A child is owned by its parent's scene, even when createObject is called on another scene.
    Scene& home = parent ? parent->scene() : *this;
    auto object = std::make_unique<GameObject>(home, std::move(name));
    GameObject& ref = *object;
    home.adopt(std::move(object));
    if (parent) ref.setParent(parent, false);
    return ref;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : slots_)
        if (o && !o->parent()) out.push_back(o.get());
    return out;
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    GameObject& o = *object;
    o.scene_ = this;
    o.slot_ = static_cast<std::ptrdiff_t>(slots_.size());
    o.order_ = nextOrder_++;
    names_.add(o.name_, o.order_, o);
    tags_.add(o.tag_, o.order_, o);
    slots_.push_back(std::move(object));
    ++live_;
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
    if (object.scene_ != this || object.slot_ < 0) return nullptr;
    auto& slot = slots_[static_cast<std::size_t>(object.slot_)];
    if (slot.get() != &object) return nullptr;
    names_.remove(object.name_, object.order_);
    tags_.remove(object.tag_, object.order_);
    object.slot_ = -1;
    --live_;
    ++holes_;
    return std::move(slot);
}

void Scene::compact() {
    if (holes_ == 0 || holes_ * 4 < slots_.size()) return;
    std::erase_if(slots_, [](const auto& o) { return o == nullptr; });
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i]->slot_ = static_cast<std::ptrdiff_t>(i);
    holes_ = 0;
}

void Scene::adoptHierarchy(GameObject& root) {
    std::vector<GameObject*> subtree;
    root.collectHierarchy(subtree);
    for (GameObject* o : subtree) {
        Scene& from = o->scene();
        if (&from == this) continue;
        // No compaction here: a view of `from` may be walking it.
        if (auto owned = from.release(*o)) adopt(std::move(owned));
    }
}

void Scene::renamed(GameObject& object, const std::string& oldName) {
    if (object.slot_ < 0) return;
    names_.remove(oldName, object.order_);
    names_.add(object.name_, object.order_, object);
}

void Scene::retagged(GameObject& object, const std::string& oldTag) {
    if (object.slot_ < 0) return;
    tags_.remove(oldTag, object.order_);
    tags_.add(object.tag_, object.order_, object);
}

GameObject* Scene::find(std::string_view name) const {
    return firstActive(names_.find(name));
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    return firstActive(tags_.find(tag));
}

void Scene::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    if (const auto* list = tags_.find(tag))
        for (const ObjectIndex::Entry& e : *list)
            if (e.object && e.object->activeInHierarchy()) out.push_back(e.object);
}

} // namespace eng
