#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks; game code
// overrides the ones it needs. Only classes that override a per-frame hook are put on that
// hook's frame list.

#include "ClassInfo.h"
#include "Handle.h"
#include "Lifecycle.h"
#include "Routine.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Engine;
class GameObject;
class Transform;

/// Where a component is in its life; only the engine's Lifecycle moves it.
enum class LifeStage : std::uint8_t {
    Attached, ///< on its object; no creation step yet
    Created,  ///< created; not live, or live and gone dead before its first step
    Enabled,  ///< live (enabled on an active object), first step pending
    Running,  ///< live and started: gets the per-frame hooks
    Disabled, ///< started, then disabled or its object deactivated
};

class Component : public Object {
  public:
    using Super = Component;
    using ComponentDeclaration = Component;
    static const ClassInfo& staticClass();
    virtual const ClassInfo& classInfo() const { return staticClass(); }
    static void bindMethods(MethodBinder<Component>&) {}

    Component() { std::fill(std::begin(listSlot_), std::end(listSlot_), -1); }
    ~Component() override;

    // Components come from the size-class pool (the sized delete gives the class back).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    // --- Lifecycle hooks, called by the engine only -------------------------------------
    /// Creation step: once, when the object is first active (after the whole scene is built).
    virtual void onCreate() {}
    /// Each time the component becomes enabled and its object active.
    virtual void onEnable() {}
    /// First step: once, before the component's first physics step or frame.
    virtual void onStart() {}
    /// Each frame while enabled and active.
    virtual void onUpdate() {}
    /// After every component's frame hook, each frame while enabled and active.
    virtual void onLateUpdate() {}
    /// Each physics step (0.02 s of scaled time) while enabled and active.
    virtual void onFixedUpdate() {}
    /// Overlay drawing pass, each frame while enabled and active.
    virtual void onOverlay() {}
    /// Each time the component stops being enabled and active.
    virtual void onDisable() {}
    /// Once, when the component or its object is destroyed.
    virtual void onDestroy() {}
    /// App pause (true) and resume (false) notifications.
    virtual void onAppPause(bool /*paused*/) {}
    /// The app is quitting.
    virtual void onAppQuit() {}

    // --- State --------------------------------------------------------------------------
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    bool enabled() const { return enabled_; }
    /// Enables or disables the component; hooks follow.
    void setEnabled(bool enabled);
    /// Enabled, created and on an active object, with its enable hook delivered.
    bool isActiveAndEnabled() const {
        return stage_ == LifeStage::Enabled || stage_ == LifeStage::Running;
    }
    /// True once the creation step has run.
    bool created() const { return stage_ != LifeStage::Attached; }
    /// The component's stage of life.
    LifeStage stage() const { return stage_; }
    /// True once a destruction of this component (or its object) is pending or done.
    bool destroying() const { return destroying_; }
    /// Bumped by cancelInvoke(); the scheduler drops calls made under an older value.
    std::uint32_t invokeEpoch() const { return invokeEpoch_; }

    // --- Calls by name ------------------------------------------------------------------
    /// Calls an operation of this component by name; unknown names log one line. True if run.
    bool call(std::string_view method, const CallArg& arg = {});
    /// Calls `method` after `delaySeconds` of scaled time.
    void invoke(const std::string& method, float delaySeconds);
    /// Calls `method` after `firstSeconds`, then every `repeatSeconds`, on the scaled clock.
    void invokeRepeating(const std::string& method, float firstSeconds, float repeatSeconds);
    /// Cancels every pending delayed and repeating call of this component.
    void cancelInvoke();
    /// Cancels the pending calls of one operation.
    void cancelInvoke(const std::string& method);
    /// True while a delayed or repeating call of `method` is pending.
    bool isInvoking(const std::string& method) const;
    /// Starts a timed routine owned by this component; it ends with the component.
    void startRoutine(Routine routine);
    /// Ends every timed routine of this component.
    void stopAllRoutines();

    /// Component of type T on the same object, or nullptr.
    template <class T> T* getComponent() const;

  private:
    friend class Lifecycle;

    GameObject* owner_ = nullptr;
    std::uint32_t invokeEpoch_ = 0;
    bool enabled_ = true;
    LifeStage stage_ = LifeStage::Attached;
    bool destroying_ = false; // a pending destruction; the stage runs on until it is done
    // Place in each of the lifecycle's frame lists; -1 while on none.
    int listSlot_[Lifecycle::kListCount];
};

inline bool Lifecycle::running(const Component& c) {
    return c.stage_ == LifeStage::Running;
}

/// A component class that declared itself with ENG_COMPONENT. A subclass that did not would
/// inherit its base's hooks and operations: its own onUpdate would never run.
template <class T>
concept DeclaredComponent =
    std::derived_from<T, Component> && std::same_as<typename T::ComponentDeclaration, T>;

/// Name of a component's class, for log lines.
inline const std::string& className(const Component& c) {
    return c.classInfo().name();
}

} // namespace eng

// Scene objects and components are used together; one include gives both.
#include "GameObject.h"
