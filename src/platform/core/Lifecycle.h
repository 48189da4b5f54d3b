#pragma once
// The life of components in one place: the creation step, going live and dead, first steps,
// the per-frame hook lists and destruction. Components, objects and the engine report what
// changed; nothing else moves a component from one stage to the next.

#include "Handle.h"

#include <vector>

namespace eng {

class Component;
class GameObject;

class Lifecycle {
  public:
    /// The per-frame hook lists; a component is on those whose hooks its class overrides.
    enum List { kUpdate, kLateUpdate, kFixedUpdate, kOverlay, kListCount };

    Lifecycle() = default;
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // --- Reports from components and objects --------------------------------------------
    /// A component was just attached to `owner`: created and enabled now, or when its build
    /// scope ends, or when its object is first active.
    void attached(Component& c, GameObject& owner);
    /// A component's enabled flag changed.
    void enabledChanged(Component& c);
    /// An object's active-in-hierarchy flag became `active`; its own components follow.
    void activeChanged(GameObject& object, bool active);

    // --- Build scopes -------------------------------------------------------------------
    /// Holds back creation steps until the outermost scope ends.
    void beginBuild() { ++buildDepth_; }
    /// Ends a scope; the outermost runs the creation steps it held back, in attach order.
    void endBuild();

    // --- The frame ----------------------------------------------------------------------
    /// First steps of every live component that has not had one.
    void runStarts();
    /// Calls `hook` on every started live component of a list, in list order.
    template <class Hook> void run(List list, Hook hook) {
        auto& l = lists_[list];
        // Index loop: hooks may add components, which wait for their first step.
        for (std::size_t i = 0; i < l.size(); ++i) {
            Component* c = l[i];
            if (c && running(*c)) hook(*c);
        }
    }
    /// Closes the gaps that destructions left in the lists.
    void compactLists();

    // --- Destruction --------------------------------------------------------------------
    /// Marks an object and its descendants for destruction by runDestructions.
    void destroy(GameObject& object);
    /// Marks one component for destruction by runDestructions.
    void destroy(Component& component);
    /// Runs the marked destructions, and those that their hooks mark, until none is left.
    void runDestructions();
    /// Destroys an object and its descendants at once: disable and destroy hooks, lists,
    /// the scene's ownership.
    void destroyNow(GameObject& object);

  private:
    /// Started and live (Component.h defines it: Component's own header includes this one).
    static bool running(const Component& c);
    void activate(Component& c);
    void create(Component& c);
    void goLive(Component& c);
    void goDead(Component& c);
    void deactivate(Component& c);
    void unlist(Component& c);
    void destroyComponentNow(Component& c);

    std::vector<Component*> lists_[kListCount];
    bool listsDirty_ = false;
    std::vector<Handle<Component>> pendingCreate_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<GameObject>> pendingDestroy_;
    std::vector<Handle<Component>> pendingComponentDestroy_;
    int buildDepth_ = 0;
};

} // namespace eng
