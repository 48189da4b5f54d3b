/*
 * Delivers a control's named calls to their target objects in order, choosing for each between its
 * stored argument and the value handed in.
 */
#include "UiCall.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

void invokeUiCall(const UiCall& call, float value) {
    GameObject* target = call.target.get();
    // An object already being destroyed counts as gone too.
    if (!target || target->destroying()) {
        Log::warning("Control call \"" + call.operation + "\" skipped: its target object is gone");
        return;
    }
    target->sendMessage(call.operation, call.passValue ? CallArg{value} : call.arg);
}

void invokeUiCalls(const std::vector<UiCall>& calls, float value) {
    const std::vector<UiCall> copy = calls;
    for (const UiCall& c : copy)
        invokeUiCall(c, value);
}

} // namespace eng
