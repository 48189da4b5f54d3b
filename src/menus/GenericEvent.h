#pragma once
// Scene wiring: fires a list of calls chosen when the scene was built, from an animation event
// or a control that names `InvokeEvent`. Inventory: no scene of the game places it; the scenes bind
// their controls to the operations they call.

#include "platform/core/Component.h"
#include "platform/ui/UiCall.h"

#include <vector>

class GenericEvent : public eng::Component {
    ENG_COMPONENT(GenericEvent, eng::Component)
  public:
    /// The calls to make: target object, operation name and argument, in order.
    std::vector<eng::UiCall> event;

    /// Fires every call of `event` in order.
    void InvokeEvent();

    static void bindMethods(eng::MethodBinder<GenericEvent>& m);
};
