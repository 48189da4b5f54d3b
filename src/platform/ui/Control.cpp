/*
 * Combines a control's own flags with the event routing, which alwaysOn bypasses.
 */
#include "Control.h"

#include "UiSystem.h"

namespace eng {

bool Control::responds() const {
    return interactable && visible() && (alwaysOn || UiSystem::routingOpen(engine()));
}

} // namespace eng
