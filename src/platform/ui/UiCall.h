#pragma once
// A call that a control makes by name when it fires: an operation of the components of a
// target object, with the argument chosen when the screen was built.

#include "platform/core/ClassInfo.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace eng {

class GameObject;

struct UiCall {
    /// The object whose components receive the call.
    Handle<GameObject> target;
    /// Name of the operation in the target's method tables.
    std::string operation;
    /// The argument passed (none, int, float or string).
    CallArg arg;
    /// Slider calls only: pass the slider's new value as a float instead of `arg`.
    bool passValue = false;
};

/// Runs one call on every component of its target that has the operation; a target that is
/// gone is logged and skipped. `value` replaces the argument when the call passes the value.
void invokeUiCall(const UiCall& call, float value = 0.0f);
/// Runs the calls in order; a call may destroy the control, so the list is copied first.
void invokeUiCalls(const std::vector<UiCall>& calls, float value = 0.0f);

} // namespace eng
