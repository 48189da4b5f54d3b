#pragma once
// A scene owns its scene objects. The engine keeps the active scene and one persistent scene
// for objects that survive loads.

#include "GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;

class Scene {
  public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Index in the build list; -1 for the persistent scene.
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return *engine_; }

    /// Creates a root object (or a child of `parent`) in this scene.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Every object of the scene in creation order (roots and children).
    std::vector<GameObject*> objects() const;
    /// Root objects in creation order.
    std::vector<GameObject*> roots() const;
    std::size_t objectCount() const { return live_; }
    /// Moves an object and its descendants into this scene from the one that holds them.
    void adoptHierarchy(GameObject& root);

  private:
    friend class Lifecycle;

    void adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> release(GameObject& object);
    void compact();

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_; // null slots until compact()
    std::size_t live_ = 0;
    bool compactNeeded_ = false;
};

/// Builds a scene's content.
using SceneBuilder = std::function<void(Scene&)>;

} // namespace eng
