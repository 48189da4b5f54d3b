#include "Control.h"

#include "UiSystem.h"
#include "platform/core/Engine.h"

namespace eng {

bool Control::responds() const {
    return interactable && visible() && (alwaysOn || UiSystem::routingOpen(engine()));
}

Rect Control::touchRect() const {
    Rect r = screenRect();
    const UiSystem* ui = UiSystem::find(engine());
    const float least = ui ? ui->minTouchSize() : 0.0f;
    if (r.width < least) {
        r.x -= (least - r.width) * 0.5f;
        r.width = least;
    }
    if (r.height < least) {
        r.y -= (least - r.height) * 0.5f;
        r.height = least;
    }
    return r;
}

} // namespace eng
