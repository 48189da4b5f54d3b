/*
 * Runs the game loop and owns the life cycle of objects, components and scenes. A new component is
 * created at once, or when the outermost build scope closes; it then goes live, is started by the
 * next runStarts and from then on gets its per-frame hooks. Each frame runs physics steps, frame
 * hooks, delayed calls, routines and the overlay in that order. Destruction and scene changes are
 * only queued while hooks run, and flush carries them out near the end of the frame, so pointers
 * held by hooks stay valid until then.
 */
#include "Engine.h"

#include "Log.h"

#include <algorithm>
#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace eng {
namespace {

// Hands a checked address to the desktop's opener, without a shell in between.
bool systemOpen(const std::string& url) {
    std::string program = "xdg-open";
    // The spawn call wants writable char pointers, and both strings outlive it.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        Log::warning("Could not start xdg-open for " + url);
        return false;
    }
    // The child has to be waited for or it stays behind as a zombie process; a detached thread
    // does this so that the game does not block.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

// Collects an object and its descendants, parents before children.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* c : root.children())
        collectSubtree(*c, out);
}

} // namespace

bool isWebAddress(const std::string& url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    return std::none_of(url.begin(), url.end(), [](char ch) {
        auto u = static_cast<unsigned char>(ch);
        return u <= 0x20 || u == 0x7f;
    });
}

Engine::Engine() : prefs_(std::make_unique<PrefStore>()) {
    // Index -1 marks a scene that has no entry in the scene list.
    scenes_.persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
}

Engine::~Engine() {
    // Objects go first, while the scenes and services that their onDisable and onDestroy hooks may
    // use still exist; services are cleared last.
    if (scenes_.active_) unload(*scenes_.active_);
    unload(*scenes_.persistent_);
    scenes_.active_.reset();
    scenes_.persistent_.reset();
    services_.clear();
}

Engine::BuildScope::~BuildScope() {
    // Scopes nest, and only the outermost one flushes. The depth is already 0 by then, so a
    // component that a creation step attaches outside a new scope is created on the spot.
    if (--e_.buildDepth_ == 0) e_.flushCreation();
}

// --- Component life cycle -------------------------------------------------------------------

void Engine::onAttached(Component& c) {
    if (buildDepth_ > 0) {
        pendingCreate_.emplace_back(&c);
        return;
    }
    if (!c.gameObject().activeInHierarchy()) return; // created when first activated
    createComponent(c);
    // onCreate may have disabled the component, deactivated its object or already brought it live
    // through setEnabled, so all three are checked again to avoid a wrong or second onEnable.
    if (c.enabled_ && !c.live_ && c.gameObject().activeInHierarchy()) goLive(c);
}

void Engine::createComponent(Component& c) {
    // Set before onCreate so that setEnabled works inside the hook and a nested flushCreation
    // skips this component.
    c.created_ = true;
    std::uint32_t hooks = c.classInfo().hooks();
    auto enlist = [&](List list, std::uint32_t bit) {
        if (!(hooks & bit)) return;
        // The slot is the component's index in that list, which lets destruction blank the entry
        // without a search. A disabled component stays listed.
        c.listSlot_[list] = static_cast<int>(lists_[list].size());
        lists_[list].push_back(&c);
    };
    enlist(kUpdate, kHookUpdate);
    enlist(kLateUpdate, kHookLateUpdate);
    enlist(kFixedUpdate, kHookFixedUpdate);
    enlist(kOverlay, kHookOverlay);
    c.onCreate();
}

void Engine::goLive(Component& c) {
    c.live_ = true;
    // A component enabled for the first time must wait for onStart before it gets per-frame hooks;
    // one that has started resumes at once.
    c.runnable_ = c.started_;
    c.onEnable();
    // Queued even if onEnable has just disabled the component again, because runStarts skips
    // whatever is not live.
    if (!c.started_) pendingStart_.emplace_back(&c);
}

void Engine::goDead(Component& c) {
    // The flags drop before the hook, so a setEnabled(false) inside onDisable does not come back
    // here.
    c.live_ = false;
    c.runnable_ = false;
    c.onDisable();
}

void Engine::flushCreation() {
    // Creation steps may build more; those are created in this same pass.
    for (std::size_t i = 0; i < pendingCreate_.size(); ++i) {
        Component* c = pendingCreate_[i].get();
        if (!c || c->created_ || c->destroying_ || !c->gameObject().activeInHierarchy()) continue;
        createComponent(*c);
        if (c->enabled_ && !c->live_ && c->gameObject().activeInHierarchy()) goLive(*c);
    }
    pendingCreate_.clear();
}

void Engine::runStarts() {
    // Goes by index because onStart may spawn objects that append to the queue; these start in the
    // same pass. A component disabled and enabled again before its start is queued twice, and the
    // started_ check drops the second entry. One that is not live is dropped too, and goLive
    // queues it again later.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || !c->live_ || c->started_) continue;
        c->started_ = true;
        c->runnable_ = true;
        c->onStart();
    }
    pendingStart_.clear();
}

void Engine::compactLists() {
    // Destruction leaves null entries in the frame lists. They are squeezed out here, and each
    // remaining component gets its new index, because a stale slot would make a later destruction
    // blank the wrong entry.
    if (!listsDirty_) return;
    for (int list = 0; list < kListCount; ++list) {
        auto& l = lists_[list];
        std::erase(l, nullptr);
        for (std::size_t i = 0; i < l.size(); ++i)
            l[i]->listSlot_[list] = static_cast<int>(i);
    }
    listsDirty_ = false;
}

// --- The frame ------------------------------------------------------------------------------

void Engine::frame(float realDeltaSeconds) {
    // The upper limit keeps a long stall from causing a burst of physics steps; a negative delta
    // counts as 0.
    float real = std::clamp(realDeltaSeconds, 0.0f, time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = real;
    time_.realTime += real;
    for (EngineSystem* s : systems_)
        s->beginFrame(*this);

    float scaled = real * std::max(0.0f, time_.timeScale);
    time_.time += scaled;
    runStarts();
    const float step = time_.fixedDeltaTime;
    // Physics catches up in whole steps and carries the rest over. With a step of 0.02, fixedTime
    // 0 and time 0.05, it runs at 0.02 and 0.04 and leaves 0.01 for later frames. The small
    // tolerance stops rounding from pushing a step that is just due into the next frame.
    while (time_.fixedTime + step <= time_.time + 1e-7) {
        time_.inFixedStep = true;
        time_.deltaTime = step;
        runList(kFixedUpdate, [](Component& c) { c.onFixedUpdate(); });
        for (EngineSystem* s : systems_)
            s->physicsStep(*this, step);
        time_.fixedTime += step;
        time_.inFixedStep = false;
        runStarts(); // what a physics hook spawned starts before its first frame
    }
    // Physics hooks saw the step length as deltaTime; the frame hooks need the scaled frame time
    // back.
    time_.deltaTime = scaled;

    runStarts();
    runList(kUpdate, [](Component& c) { c.onUpdate(); });
    runList(kLateUpdate, [](Component& c) { c.onLateUpdate(); });
    for (EngineSystem* s : systems_)
        s->afterUpdate(*this);

    // Runs after the frame hooks, so a delayed call sees this frame's updates and can still affect
    // the overlay.
    scheduler_.runDue(time_.time);
    scheduler_.runRoutines(time_);

    for (EngineSystem* s : systems_)
        s->beginOverlay(*this);
    runList(kOverlay, [](Component& c) { c.onOverlay(); });

    flush();
    for (EngineSystem* s : systems_)
        s->endFrame(*this);
}

void Engine::flush() {
    // Objects destroyed during the frame go before the scene changes. The second pass handles what
    // the unload and the new scene's creation steps destroyed, and the lists are compacted last,
    // once the holes are made.
    runDestructions();
    switchScene();
    runDestructions();
    compactLists();
}

// --- Objects --------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    // A child joins its parent's scene. Without a parent the active scene is used, or the
    // persistent one when no scene is active.
    Scene* scene = parent ? &parent->scene() : scenes_.activeScene();
    if (!scene) scene = scenes_.persistent_.get();
    return scene->createObject(std::move(name), parent);
}

GameObject* Engine::spawn(const Template& tmpl, const Vec3& position, const Quat& rotation,
                          GameObject* parent) {
    if (!tmpl) return nullptr;
    // Holds back the creation steps until the template is built and placed, so onCreate sees the
    // whole object at its final position. The scope closes on return, so these steps have run when
    // the caller gets the pointer, while onStart still waits for runStarts.
    BuildScope scope(*this);
    GameObject& root = createObject(tmpl.name(), parent);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    tmpl.build(root);
    return &root;
}

void Engine::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // The object may be gone before the delay ends, so the callback holds a handle and does
        // nothing if it no longer resolves. The delay runs on scaled time and stands still at a
        // time scale of 0.
        Handle<GameObject> h(&object);
        scheduler_.schedule(object.id(), time_.time + delaySeconds, [this, h] {
            if (GameObject* o = h.get()) destroy(*o);
        });
        return;
    }
    if (object.destroying_) return;
    // The whole subtree is marked but only its root is queued, so a later destroy of a descendant
    // returns early. A descendant queued before its parent is harmless, as handles that no longer
    // resolve are skipped.
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree)
        o->destroying_ = true;
    pendingDestroy_.emplace_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    pendingComponentDestroy_.emplace_back(&component);
}

void Engine::runDestructions() {
    // Hooks run here may destroy more; keep going until nothing is pending.
    for (int guard = 0; guard < 64; ++guard) {
        if (pendingDestroy_.empty() && pendingComponentDestroy_.empty()) return;
        // The queue is moved out first, because hooks may add to it during the loop; new entries
        // wait for the next pass.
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

void Engine::destroyComponentNow(Component& c) {
    if (c.live_) goDead(c);
    if (c.created_) c.onDestroy();
    for (int list = 0; list < kListCount; ++list) {
        if (c.listSlot_[list] >= 0) {
            // Blanked rather than erased, so the slots of the other components stay right until
            // compactLists runs.
            lists_[list][static_cast<std::size_t>(c.listSlot_[list])] = nullptr;
            c.listSlot_[list] = -1;
            listsDirty_ = true;
        }
    }
    auto& owned = c.owner_->components_;
    auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == &c; });
    // Erasing the owning pointer deletes the component; c must not be used after this.
    if (it != owned.end()) owned.erase(it);
}

void Engine::destroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        // Works in phases over the whole subtree: mark, disable, destroy, unlist, then free. Each
        // onDisable and onDestroy can thus still reach the other objects and components of the
        // subtree, and each onDisable pass is finished before the first onDestroy.
        o->destroying_ = true;
        for (auto& c : o->components_)
            c->destroying_ = true;
    }
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->live_) goDead(*o->components_[i]);
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->created_) o->components_[i]->onDestroy();
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            for (int list = 0; list < kListCount; ++list) {
                if (c->listSlot_[list] >= 0) {
                    lists_[list][static_cast<std::size_t>(c->listSlot_[list])] = nullptr;
                    c->listSlot_[list] = -1;
                    listsDirty_ = true;
                }
            }
        }
    }
    if (GameObject* p = object.parent_) std::erase(p->children_, &object);
    object.parent_ = nullptr;
    // Children first, so no object outlives the deletion of its parent's pointer to it.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        Scene& scene = (*it)->scene();
        auto owned = scene.release(**it);
        // Each scene is only marked here and compacted once after the loop, not once per object.
        scene.compactNeeded_ = true;
        owned.reset();
    }
    for (Scene* s : {scenes_.active_.get(), scenes_.persistent_.get()})
        if (s && s->compactNeeded_) s->compact();
}

void Engine::moveToScene(GameObject& root, Scene& scene) {
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        Scene& from = o->scene();
        if (&from == &scene) continue;
        auto owned = from.release(*o);
        from.compact();
        if (owned) scene.adopt(std::move(owned));
    }
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    // Climbs to the topmost parent because a tree moves as a whole: keeping a child also keeps its
    // ancestors and their other children.
    GameObject* root = &object;
    while (root->parent())
        root = root->parent();
    if (&root->scene() != scenes_.persistent_.get()) moveToScene(*root, *scenes_.persistent_);
}

// --- Scenes ---------------------------------------------------------------------------------

void Engine::unload(Scene& scene) {
    // Systems are told while the scene's objects still exist.
    for (EngineSystem* s : systems_)
        s->sceneUnloading(*this, scene);
    for (GameObject* root : scene.roots())
        if (ObjectRegistry::get(root->id())) destroyNow(*root);
    compactLists();
}

void Engine::switchScene() {
    auto& sm = scenes_;
    int index = -1;
    std::shared_ptr<AsyncLoad> async;
    if (sm.pendingAsync_) {
        AsyncLoad& op = *sm.pendingAsync_;
        // An async load reports 0.9 at the first flush and stays pending until activation is
        // allowed; if it already is, the scene changes in this same call.
        if (!op.loaded_) {
            op.loaded_ = true;
            op.progress_ = 0.9f;
        }
        if (op.allowActivation_) {
            // Moving the shared pointer keeps the operation alive, so op stays valid below.
            async = std::move(sm.pendingAsync_);
            index = op.index_;
        }
    }
    if (sm.pendingIndex_ >= 0) {
        index = sm.pendingIndex_;
        sm.pendingIndex_ = -1;
    }
    if (index < 0) return;

    if (sm.active_) {
        // The old scene is emptied, with its hooks run, before the new one is made. The persistent
        // scene is left alone.
        unload(*sm.active_);
        sm.active_.reset();
    }
    const auto& entry = sm.list_[static_cast<std::size_t>(index)];
    sm.active_ = std::make_unique<Scene>(*this, entry.name, index);
    {
        // Creation steps wait for the complete scene and run when this block closes, before the
        // async load reports that it is done.
        BuildScope scope(*this);
        if (entry.builder) entry.builder(*sm.active_);
    }
    if (async) {
        async->progress_ = 1.0f;
        async->done_ = true;
    }
}

// --- Look-ups -------------------------------------------------------------------------------

std::vector<GameObject*> Engine::allObjects() const {
    // Builds a separate list with the active scene first, so the first-match look-ups below prefer
    // its objects to persistent ones.
    std::vector<GameObject*> out;
    if (Scene* s = scenes_.active_.get()) out = s->objects();
    for (GameObject* o : scenes_.persistent_->objects())
        out.push_back(o);
    return out;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (GameObject* o : allObjects())
        if (o->activeInHierarchy() && o->tag() == tag) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : allObjects())
        if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
    return out;
}

GameObject* Engine::find(std::string_view name) const {
    for (GameObject* o : allObjects())
        if (o->activeInHierarchy() && o->name() == name) return o;
    return nullptr;
}

Component* Engine::findComponentByClassName(std::string_view className) const {
    for (GameObject* o : allObjects())
        if (o->activeInHierarchy())
            if (Component* c = o->getComponentByName(className)) return c;
    return nullptr;
}

// --- App notifications and host facilities --------------------------------------------------

void Engine::forEachLiveComponent(const std::function<void(Component&)>& fn) {
    // Handles are gathered before the first call, because a notification hook may create or remove
    // components while the list is walked.
    std::vector<Handle<Component>> live;
    for (GameObject* o : allObjects())
        for (auto& c : o->components_)
            if (c->live_) live.emplace_back(c.get());
    for (auto& h : live)
        if (Component* c = h.get()) fn(*c);
}

void Engine::notifyAppPause(bool paused) {
    forEachLiveComponent([paused](Component& c) { c.onAppPause(paused); });
    // Saved after the hooks, so preferences they write on pause are included; a resume saves
    // nothing.
    if (paused) prefs_->save();
}

void Engine::notifyAppQuit() {
    forEachLiveComponent([](Component& c) { c.onAppQuit(); });
    prefs_->save();
}

bool Engine::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::warning("Refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    // An opener that has been set replaces the desktop one, and the address check above applies to
    // both.
    return opener_ ? opener_(url) : systemOpen(url);
}

} // namespace eng
