#include "Engine.h"

#include "Log.h"

#include <algorithm>
#include <cctype>

namespace eng {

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

Engine::Engine() : prefs_(std::make_unique<PrefStore>()), scenes_(*this) {}

Engine::~Engine() {
    scenes_.unloadAll();
    services_.clear();
}

// --- The frame ------------------------------------------------------------------------------

void Engine::frame(float realDeltaSeconds) {
    prefs_->checkWrites();
    float real = std::clamp(realDeltaSeconds, 0.0f, time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = real;
    time_.realTime += real;
    for (EngineSystem* s : systems_)
        s->beginFrame(*this);

    float scaled = real * std::max(0.0f, time_.timeScale);
    time_.time += scaled;
    lifecycle_.runStarts();
    const float step = time_.fixedDeltaTime;
    while (time_.fixedTime + step <= time_.time + 1e-7) {
        time_.inFixedStep = true;
        time_.deltaTime = step;
        lifecycle_.run(Lifecycle::kFixedUpdate, [](Component& c) { c.onFixedUpdate(); });
        for (EngineSystem* s : systems_)
            s->physicsStep(*this, step);
        time_.fixedTime += step;
        time_.inFixedStep = false;
        lifecycle_.runStarts(); // what a physics hook spawned starts before its first frame
    }
    time_.deltaTime = scaled;

    lifecycle_.runStarts();
    lifecycle_.run(Lifecycle::kUpdate, [](Component& c) { c.onUpdate(); });
    lifecycle_.run(Lifecycle::kLateUpdate, [](Component& c) { c.onLateUpdate(); });
    for (EngineSystem* s : systems_)
        s->afterUpdate(*this);

    scheduler_.runDue(time_.time);
    scheduler_.runRoutines(time_);

    for (EngineSystem* s : systems_)
        s->beginOverlay(*this);
    lifecycle_.run(Lifecycle::kOverlay, [](Component& c) { c.onOverlay(); });

    flush();
    for (EngineSystem* s : systems_)
        s->endFrame(*this);
}

void Engine::flush() {
    lifecycle_.runDestructions();
    scenes_.switchIfDue();
    lifecycle_.runDestructions();
    lifecycle_.compactLists();
}

// --- Objects --------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    Scene* scene = parent ? &parent->scene() : scenes_.activeScene();
    if (!scene) scene = &scenes_.persistent();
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
        Handle<GameObject> h(&object);
        scheduler_.schedule(object.id(), time_.time + delaySeconds, [this, h] {
            if (GameObject* o = h.get()) destroy(*o);
        });
        return;
    }
    lifecycle_.destroy(object);
}

void Engine::destroy(Component& component) {
    lifecycle_.destroy(component);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent())
        root = root->parent();
    Scene& persistent = scenes_.persistent();
    if (&root->scene() != &persistent) persistent.adoptHierarchy(*root);
}

// --- Look-ups -------------------------------------------------------------------------------

ObjectView Engine::allObjects() const {
    return {scenes_.activeScene(), &scenes_.persistent()};
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    if (Scene* s = scenes_.activeScene())
        if (GameObject* o = s->findWithTag(tag)) return o;
    return scenes_.persistent().findWithTag(tag);
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    findAllWithTag(tag, out);
    return out;
}

void Engine::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    if (Scene* s = scenes_.activeScene()) s->findAllWithTag(tag, out);
    scenes_.persistent().findAllWithTag(tag, out);
}

GameObject* Engine::find(std::string_view name) const {
    if (Scene* s = scenes_.activeScene())
        if (GameObject* o = s->find(name)) return o;
    return scenes_.persistent().find(name);
}

Component* Engine::findComponentByClassName(std::string_view className) const {
    for (GameObject* o : allObjects())
        if (o->activeInHierarchy())
            if (Component* c = o->getComponentByName(className)) return c;
    return nullptr;
}

// --- App notifications and host facilities --------------------------------------------------

void Engine::forEachLiveComponent(const std::function<void(Component&)>& fn) {
    std::vector<Handle<Component>> live;
    for (GameObject* o : allObjects())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled()) live.emplace_back(c.get());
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
    // Every way out passes here: the process may end at once after it.
    prefs_->flush();
}

bool Engine::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::warning("Refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    if (!opener_) {
        Log::warning("No web opener in this host; not opening " + url);
        return false;
    }
    return opener_(url);
}

} // namespace eng
