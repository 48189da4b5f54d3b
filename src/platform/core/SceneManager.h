#pragma once
// The build list of scenes, the requests to load them and the switch itself, which the engine
// runs at the end of the frame.

#include "Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

/// An asynchronous load: it becomes ready after a frame and switches once its gate is open.
class AsyncLoad {
  public:
    /// Load progress: 0.9 once loaded and held at the gate, 1 after the switch.
    float progress() const { return progress_; }
    /// True once the new scene is active.
    bool isDone() const { return done_; }
    /// Opens (true) or closes the activation gate.
    void setAllowActivation(bool allow) { allowActivation_ = allow; }
    bool allowActivation() const { return allowActivation_; }
    int sceneIndex() const { return index_; }

  private:
    friend class SceneManager;
    int index_ = -1;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    bool loaded_ = false;
};

class Engine;

class SceneManager {
  public:
    /// Scenes of `engine`; the persistent scene exists from the start.
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Appends a scene to the build list; its index is its position.
    void addScene(const std::string& name, SceneBuilder builder);
    /// Number of scenes in the build list.
    int sceneCount() const { return static_cast<int>(list_.size()); }
    /// Build index of a scene name, or -1.
    int indexOf(const std::string& name) const;
    /// Name at a build index, or empty.
    const std::string& nameAt(int index) const;

    /// Requests a load by name at the end of this frame; false (and a log line) if unknown.
    bool load(const std::string& name);
    /// Requests a load by build index at the end of this frame; false if out of range.
    bool load(int index);
    /// Starts an asynchronous load held at its activation gate; nullptr if unknown.
    std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);
    std::shared_ptr<AsyncLoad> loadAsync(int index);

    /// The active scene, or nullptr before the first load.
    Scene* activeScene() const { return active_.get(); }
    /// Name of the active scene (empty before the first load).
    const std::string& activeName() const;
    /// Build index of the active scene (-1 before the first load).
    int activeIndex() const { return active_ ? active_->buildIndex() : -1; }
    /// The scene of objects that survive loads.
    Scene& persistent() const { return *persistent_; }
    /// True when a switch will happen at the end of this frame or a later one.
    bool switchPending() const { return pendingIndex_ >= 0 || pendingAsync_ != nullptr; }

    // --- Run by the engine --------------------------------------------------------------
    /// Advances a held asynchronous load and, when a load is due, replaces the active scene:
    /// the old one is unloaded, the new one built with its creation steps run.
    void switchIfDue();
    /// Unloads the active and the persistent scene (the engine's teardown).
    void unloadAll();

  private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    void unload(Scene& scene);

    Engine* engine_;
    std::vector<Entry> list_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pendingIndex_ = -1;
    std::shared_ptr<AsyncLoad> pendingAsync_;
};

} // namespace eng
