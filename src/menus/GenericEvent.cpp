/*
 * Exposes one bound operation that fires the scene's configured call list.
 */
#include "GenericEvent.h"

void GenericEvent::bindMethods(eng::MethodBinder<GenericEvent>& m) {
    m.bind("InvokeEvent", &GenericEvent::InvokeEvent);
}

void GenericEvent::InvokeEvent() {
    eng::invokeUiCalls(event);
}
