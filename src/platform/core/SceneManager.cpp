/*
 * Records scene builders and load requests; no method here builds or switches a scene. A request
 * sets pendingIndex_ or pendingAsync_ and returns, so the active scene is unchanged when the
 * caller goes on. Requests by name are resolved to an index first and then take the indexed path.
 */
#include "SceneManager.h"

#include "Log.h"

namespace eng {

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

const std::string& SceneManager::activeName() const {
    static const std::string none;
    return active_ ? active_->name() : none;
}

} // namespace eng
