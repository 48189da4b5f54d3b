#pragma once
// The engine: clocks, scenes, the frame, object life cycles, look-ups, services and the host
// facilities that game code may use (screen size, web addresses, quitting).

#include "EngineSystem.h"
#include "GameObject.h"
#include "Lifecycle.h"
#include "Random.h"
#include "SceneManager.h"
#include "Scheduler.h"
#include "Template.h"
#include "Time.h"
#include "platform/store/PrefStore.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Services -----------------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    PrefStore& prefs() { return *prefs_; }
    /// Replaces the preference store (hosts open the one in their data folder).
    void setPrefs(std::unique_ptr<PrefStore> prefs) { prefs_ = std::move(prefs); }
    SceneManager& scenes() { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    /// The life of components; objects and components report their changes to it.
    Lifecycle& lifecycle() { return lifecycle_; }
    /// The counts of this engine's transform and layer changes.
    TransformChanges& transformChanges() { return transformChanges_; }

    /// Registers a service owned by the engine; an EngineSystem also gets the frame phases.
    template <class T> T& addService(std::unique_ptr<T> service);
    /// The service of type T, or nullptr.
    template <class T> T* service() const;
    /// The services that get the frame phases, in registration order.
    const std::vector<EngineSystem*>& systems() const { return systems_; }
    /// Asks for posesWritten calls; `system` is one of the engine's services.
    void listenForPoses(EngineSystem& system) { poseListeners_.push_back(&system); }
    /// Tells the systems that asked that a batch of moves has been written.
    void posesWritten() {
        for (EngineSystem* s : poseListeners_)
            s->posesWritten(*this);
    }

    // --- The frame ----------------------------------------------------------------------
    /// Runs one frame of `realDeltaSeconds` (clamped to time().maximumDeltaTime).
    void frame(float realDeltaSeconds);
    /// Runs pending creation and a pending scene switch without a frame (hosts, tests).
    void flush();

    // --- Objects ------------------------------------------------------------------------
    /// Creates a root object in the active scene (or a child of parent).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Builds a copy of the template at a world position and rotation; nullptr when unset.
    GameObject* spawn(const Template& tmpl, const Vec3& position, const Quat& rotation,
                      GameObject* parent = nullptr);
    /// Destroys an object and its children at the end of the frame, or after `delaySeconds`
    /// of scaled time.
    void destroy(GameObject& object, float delaySeconds = 0.0f);
    /// Destroys one component at the end of the frame.
    void destroy(Component& component);
    /// Moves an object's whole hierarchy into the scene that survives loads.
    void dontDestroyOnLoad(GameObject& object);

    // --- Look-ups (active objects of the active and persistent scenes) ------------------
    // Names and tags are indexed: these read only the objects that carry them.
    /// First active object tagged `tag` (active scene first), or nullptr.
    GameObject* findWithTag(std::string_view tag) const;
    /// Every active object tagged `tag`, in scene order.
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// The same into `out` (cleared first), which keeps its storage between calls.
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    /// First active object named `name` (active scene first), or nullptr.
    GameObject* find(std::string_view name) const;
    /// Every object, active or not, of the active and persistent scenes, read in place.
    ObjectView allObjects() const;
    template <class T> T* findObjectOfType() const;
    template <class T> std::vector<T*> findObjectsOfType() const;
    /// First component of a class (or subclass) named className on an active object.
    Component* findComponentByClassName(std::string_view className) const;

    // --- App notifications --------------------------------------------------------------
    /// App pause (true) or resume (false) to every live component; the store saves on pause.
    void notifyAppPause(bool paused);
    /// App quit to every live component; then the store saves and waits for the disk.
    void notifyAppQuit();

    // --- Host facilities ----------------------------------------------------------------
    /// Screen size in pixels.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    /// Opens an http or https address with the host's opener; anything else is refused, and
    /// so is every address while no host has set an opener.
    bool openUrl(const std::string& url);
    /// Sets the host's opener (hosts, tests); it receives only checked addresses.
    void setUrlOpener(std::function<bool(const std::string&)> opener) {
        opener_ = std::move(opener);
    }
    /// Asks the host to vibrate the device for `milliseconds`; nothing where it cannot.
    void vibrate(int milliseconds) const {
        if (vibrator_ && milliseconds > 0) vibrator_(milliseconds);
    }
    /// Sets the host's vibrator (hosts, tests).
    void setVibrator(std::function<void(int milliseconds)> vibrator) {
        vibrator_ = std::move(vibrator);
    }
    /// Asks the host to end the app.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Delays the creation steps of what is built until the outermost scope ends.
    class BuildScope {
      public:
        explicit BuildScope(Engine& e) : e_(e) { e_.lifecycle_.beginBuild(); }
        ~BuildScope() { e_.lifecycle_.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Engine& e_;
    };

  private:
    void forEachLiveComponent(const std::function<void(Component&)>& fn);

    Time time_;
    Random random_;
    std::unique_ptr<PrefStore> prefs_;
    TransformChanges transformChanges_; // before the scenes: their objects count in it
    Lifecycle lifecycle_;
    SceneManager scenes_;
    Scheduler scheduler_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<EngineSystem*> systems_;
    std::vector<EngineSystem*> poseListeners_;

    Vec2 screenSize_{1920.0f, 1080.0f};
    std::function<bool(const std::string&)> opener_;
    std::function<void(int)> vibrator_;
    bool quitRequested_ = false;
};

template <class T> T& Engine::addService(std::unique_ptr<T> service) {
    T& ref = *service;
    if constexpr (std::is_base_of_v<EngineSystem, T>) systems_.push_back(&ref);
    services_[std::type_index(typeid(T))] = std::shared_ptr<T>(std::move(service));
    return ref;
}

template <class T> T* Engine::service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T> T* Engine::findObjectOfType() const {
    for (GameObject* o : allObjects())
        if (o->activeInHierarchy())
            if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T> std::vector<T*> Engine::findObjectsOfType() const {
    std::vector<T*> out;
    for (GameObject* o : allObjects())
        if (o->activeInHierarchy())
            for (T* t : o->getComponents<T>())
                out.push_back(t);
    return out;
}

/// True for an http or https address without spaces or control characters.
bool isWebAddress(const std::string& url);

} // namespace eng
