#pragma once
// The run's one component of a kind, on an object of its own that outlives every scene: what a
// host installs once at its start (the away pause, the effects volume).

#include "platform/core/Engine.h"

namespace menus {

/// The run's one `T`: the one made before, or a new one on an object named `objectName`.
template <class T> T& runWide(eng::Engine& engine, const char* objectName) {
    if (auto* existing = engine.findObjectOfType<T>()) return *existing;
    eng::GameObject& root = engine.createObject(objectName);
    engine.dontDestroyOnLoad(root);
    return root.addComponent<T>();
}

} // namespace menus
