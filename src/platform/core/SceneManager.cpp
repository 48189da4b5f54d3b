#include "SceneManager.h"

#include "Engine.h"
#include "Log.h"

namespace eng {

SceneManager::SceneManager(Engine& engine)
    : engine_(&engine), persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::addScene(const std::string& name, SceneBuilder builder) {
    list_.push_back({name, std::move(builder)});
}

// With duplicate names the first one added wins; later ones can be reached by index.
int SceneManager::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (list_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::nameAt(int index) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    if (index < 0 || index >= sceneCount()) return empty;
    return list_[static_cast<std::size_t>(index)].name;
}

bool SceneManager::load(const std::string& name) {
    int index = indexOf(name);
    if (index < 0) {
        Log::error("Scene '" + name + "' cannot be loaded: it is not in the build list");
        return false;
    }
    return load(index);
}

bool SceneManager::load(int index) {
    if (index < 0 || index >= sceneCount()) {
        Log::error("Scene index " + std::to_string(index) + " is not in the build list");
        return false;
    }
    pendingIndex_ = index;
    pendingAsync_.reset(); // a direct load overrides one held at its gate
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(const std::string& name) {
    int index = indexOf(name);
    if (index < 0) {
        Log::error("Scene '" + name + "' cannot be loaded: it is not in the build list");
        return nullptr;
    }
    return loadAsync(index);
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(int index) {
    if (index < 0 || index >= sceneCount()) {
        Log::error("Scene index " + std::to_string(index) + " is not in the build list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncLoad>();
    op->index_ = index;
    if (pendingAsync_) Log::warning("A newer asynchronous scene load replaces an earlier one");
    // Caller and manager share the operation, so the caller can work its gate while the manager
    // still holds it. A direct load already pending stays pending.
    pendingAsync_ = op;
    return op;
}

void SceneManager::switchIfDue() {
    int index = -1;
    std::shared_ptr<AsyncLoad> async;
    if (pendingAsync_) {
        AsyncLoad& op = *pendingAsync_;
        if (!op.loaded_) {
            op.loaded_ = true;
            op.progress_ = 0.9f;
        }
        if (op.allowActivation_) {
            async = std::move(pendingAsync_);
            index = op.index_;
        }
    }
    if (pendingIndex_ >= 0) {
        index = pendingIndex_;
        pendingIndex_ = -1;
    }
    if (index < 0) return;

    if (active_) {
        unload(*active_);
        active_.reset();
    }
    const Entry& entry = list_[static_cast<std::size_t>(index)];
    active_ = std::make_unique<Scene>(*engine_, entry.name, index);
    {
        Engine::BuildScope scope(*engine_);
        if (entry.builder) entry.builder(*active_);
    }
    if (async) {
        async->progress_ = 1.0f;
        async->done_ = true;
    }
}

void SceneManager::unload(Scene& scene) {
    for (EngineSystem* s : engine_->systems())
        s->sceneUnloading(*engine_, scene);
    for (GameObject* root : scene.roots())
        if (ObjectRegistry::get(root->id())) engine_->lifecycle().destroyNow(*root);
    engine_->lifecycle().compactLists();
}

void SceneManager::unloadAll() {
    if (active_) unload(*active_);
    unload(*persistent_);
    active_.reset();
    persistent_.reset();
}

const std::string& SceneManager::activeName() const {
    static const std::string none;
    return active_ ? active_->name() : none;
}

} // namespace eng
