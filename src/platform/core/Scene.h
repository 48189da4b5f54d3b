#pragma once
// A scene owns its scene objects. The engine keeps the active scene and one persistent scene
// for objects that survive loads.

#include "GameObject.h"
#include "ObjectIndex.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class Scene;

/// The objects of up to two scenes in scene order, the first scene's before the second's,
/// read in place: objects created after the view was taken are not visited, and released
/// ones are skipped.
class ObjectView {
  public:
    class iterator {
      public:
        using value_type = GameObject*;
        using difference_type = std::ptrdiff_t;
        GameObject* operator*() const;
        iterator& operator++();
        bool operator==(const iterator& o) const { return part_ == o.part_ && at_ == o.at_; }

      private:
        friend class ObjectView;
        iterator(const ObjectView* view, int part, std::size_t at);
        void settle();
        const ObjectView* view_;
        int part_;
        std::size_t at_;
    };

    ObjectView(const Scene* first, const Scene* second);
    iterator begin() const { return {this, 0, 0}; }
    iterator end() const { return {this, 2, 0}; }

  private:
    const Scene* scenes_[2];
    std::size_t ends_[2];
};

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
    ObjectView objects() const { return {this, nullptr}; }
    /// Root objects in creation order.
    std::vector<GameObject*> roots() const;
    std::size_t objectCount() const { return live_; }
    /// Moves an object and its descendants into this scene from the one that holds them.
    void adoptHierarchy(GameObject& root);

    // --- Look-ups by name and tag (active objects, scene order) -------------------------
    /// First active object named `name`, or nullptr.
    GameObject* find(std::string_view name) const;
    /// First active object tagged `tag`, or nullptr.
    GameObject* findWithTag(std::string_view tag) const;
    /// Appends every active object tagged `tag` to `out`.
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;

  private:
    friend class GameObject;
    friend class Lifecycle;
    friend class ObjectView;

    void adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> release(GameObject& object);
    /// Closes the released slots once they are a quarter of the scene.
    void compact();
    void renamed(GameObject& object, const std::string& oldName);
    void retagged(GameObject& object, const std::string& oldTag);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> slots_; // in scene order; released ones null
    std::size_t live_ = 0;
    std::size_t holes_ = 0;
    std::uint64_t nextOrder_ = 0;
    ObjectIndex names_;
    ObjectIndex tags_;
};

/// Builds a scene's content.
using SceneBuilder = std::function<void(Scene&)>;

} // namespace eng
