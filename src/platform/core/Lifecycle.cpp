#include "Lifecycle.h"

#include "GameObject.h"
#include "Log.h"
#include "Scene.h"

#include <algorithm>

namespace eng {

// --- Stages ---------------------------------------------------------------------------------
// Attached -> Created on the creation step; Created <-> Enabled and Disabled <-> Running as the
// component goes live and dead; Enabled -> Running on the first step.

void Lifecycle::create(Component& c) {
    c.stage_ = LifeStage::Created;
    std::uint32_t hooks = c.classInfo().hooks();
    auto enlist = [&](List list, std::uint32_t bit) {
        if (!(hooks & bit)) return;
        c.listSlot_[list] = static_cast<int>(lists_[list].size());
        lists_[list].push_back(&c);
    };
    enlist(kUpdate, kHookUpdate);
    enlist(kLateUpdate, kHookLateUpdate);
    enlist(kFixedUpdate, kHookFixedUpdate);
    enlist(kOverlay, kHookOverlay);
    c.onCreate();
}

void Lifecycle::goLive(Component& c) {
    bool started = c.stage_ == LifeStage::Disabled;
    c.stage_ = started ? LifeStage::Running : LifeStage::Enabled;
    c.onEnable();
    if (!started) pendingStart_.emplace_back(&c);
}

void Lifecycle::goDead(Component& c) {
    c.stage_ = c.stage_ == LifeStage::Running ? LifeStage::Disabled : LifeStage::Created;
    c.onDisable();
}

void Lifecycle::activate(Component& c) {
    if (!c.created()) {
        if (buildDepth_ > 0) {
            pendingCreate_.emplace_back(&c);
            return;
        }
        if (!c.gameObject().activeInHierarchy()) return; // created when first activated
        create(c);
    }
    // The creation step may have disabled the component or deactivated its object.
    if (c.enabled() && !c.isActiveAndEnabled() && c.gameObject().activeInHierarchy()) goLive(c);
}

void Lifecycle::deactivate(Component& c) {
    if (c.isActiveAndEnabled()) goDead(c);
}

void Lifecycle::unlist(Component& c) {
    for (int list = 0; list < kListCount; ++list) {
        if (c.listSlot_[list] < 0) continue;
        lists_[list][static_cast<std::size_t>(c.listSlot_[list])] = nullptr;
        c.listSlot_[list] = -1;
        listsDirty_ = true;
    }
}

// --- Reports --------------------------------------------------------------------------------

void Lifecycle::attached(Component& c, GameObject& owner) {
    c.owner_ = &owner;
    activate(c);
}

void Lifecycle::enabledChanged(Component& c) {
    if (!c.created() || c.destroying_) return;
    if (c.enabled())
        activate(c);
    else
        deactivate(c);
}

void Lifecycle::activeChanged(GameObject& object, bool active) {
    auto& components = object.components();
    // Index loop: a hook may add components to this object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.destroying_) continue;
        if (active)
            activate(c);
        else
            deactivate(c);
    }
}

void Lifecycle::endBuild() {
    if (--buildDepth_ > 0) return;
    // Creation steps may build more; those are created in this same pass.
    for (std::size_t i = 0; i < pendingCreate_.size(); ++i) {
        Component* c = pendingCreate_[i].get();
        if (c && !c->created() && !c->destroying_) activate(*c);
    }
    pendingCreate_.clear();
}

// --- The frame ------------------------------------------------------------------------------

void Lifecycle::runStarts() {
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->stage_ != LifeStage::Enabled) continue;
        c->stage_ = LifeStage::Running;
        c->onStart();
    }
    pendingStart_.clear();
}

void Lifecycle::compactLists() {
    if (!listsDirty_) return;
    for (int list = 0; list < kListCount; ++list) {
        auto& l = lists_[list];
        std::erase(l, nullptr);
        for (std::size_t i = 0; i < l.size(); ++i)
            l[i]->listSlot_[list] = static_cast<int>(i);
    }
    listsDirty_ = false;
}

// --- Destruction ----------------------------------------------------------------------------

void Lifecycle::destroy(GameObject& object) {
    if (object.destroying_) return;
    std::vector<GameObject*> subtree;
    object.collectHierarchy(subtree);
    for (GameObject* o : subtree)
        o->destroying_ = true;
    pendingDestroy_.emplace_back(&object);
}

void Lifecycle::destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    pendingComponentDestroy_.emplace_back(&component);
}

void Lifecycle::runDestructions() {
    // Hooks run here may destroy more; keep going until nothing is pending.
    for (int guard = 0; guard < 64; ++guard) {
        if (pendingDestroy_.empty() && pendingComponentDestroy_.empty()) return;
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& h : components)
            if (Component* c = h.get()) destroyComponentNow(*c);
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& h : objects)
            if (GameObject* o = h.get()) destroyNow(*o);
    }
    Log::error("Destruction did not settle after 64 passes; the rest waits for the next frame");
}

void Lifecycle::destroyComponentNow(Component& c) {
    deactivate(c);
    if (c.created()) c.onDestroy();
    unlist(c);
    auto& owned = c.owner_->components_;
    auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == &c; });
    if (it != owned.end()) owned.erase(it);
}

void Lifecycle::destroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    object.collectHierarchy(subtree);
    for (GameObject* o : subtree) {
        o->destroying_ = true;
        for (auto& c : o->components_)
            c->destroying_ = true;
    }
    // Every disable hook of the hierarchy before any destroy hook; index loops, as hooks may
    // add components.
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            deactivate(*o->components_[i]);
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->created()) o->components_[i]->onDestroy();
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            unlist(*c);
    object.noteRemovalAbove();
    if (GameObject* p = object.parent()) std::erase(p->children_, &object);
    object.linkParent(nullptr);
    // Children first, so no object outlives the deletion of its parent's pointer to it.
    Scene& scene = object.scene();
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        (*it)->scene().release(**it).reset();
    scene.compact(); // a hierarchy lives in one scene: reparenting moves it
}

} // namespace eng
