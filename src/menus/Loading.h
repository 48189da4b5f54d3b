#pragma once
// The loading screen: every way into or out of a level passes through it. Its caller names the
// scene to go on to in `Scene` and loads the loading screen, which starts that load at once
// and holds it until its own presentation has finished and calls `ActivateScene`.

#include "levelplay/LoadingSlot.h"
#include "platform/core/Component.h"

#include <memory>

namespace eng {
class AsyncLoad;
}

// `Scene` is inherited from the slot that level play writes, so both name one string.
class Loading : public eng::Component, public LoadingSlot {
    ENG_COMPONENT(Loading, eng::Component)
  public:
    /// The load of `Scene`, held at its gate until ActivateScene.
    std::shared_ptr<eng::AsyncLoad> operation;
    /// Fade-in object, activated at start.
    eng::Handle<eng::GameObject> fromBlack;

    /// Opens the gate of `operation`; the target then replaces the loading screen.
    void ActivateScene();

    void onStart() override;

    static void bindMethods(eng::MethodBinder<Loading>& m);
};
