#include "Control.h"

#include "UiSystem.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace eng {

bool Control::responds() const {
    return interactable && visible() && (alwaysOn || UiSystem::routingOpen(engine()));
}

namespace {

// Moves `r` along one axis into [lo, hi] where it sticks out, when it fits there at all.
void shiftInto(float& at, float size, float lo, float hi) {
    if (size > hi - lo) return;
    if (at < lo) at = lo;
    if (at + size > hi) at = hi - size;
}

} // namespace

Rect Control::touchRect() const {
    Rect r = screenRect();
    const UiSystem* ui = UiSystem::find(engine());
    if (!ui || ui->minTouchSize() <= 0.0f) return r;
    const float least = ui->minTouchSize();
    if (r.width < least) {
        r.x -= (least - r.width) * 0.5f;
        r.width = least;
    }
    if (r.height < least) {
        r.y -= (least - r.height) * 0.5f;
        r.height = least;
    }
    // What the growth adds at an edge goes inwards instead: touches there belong to the edge
    // gestures and the curved glass.
    const Vec2 screen = engine().screenSize();
    const SafeArea& safe = ui->safeArea();
    const float edge = ui->edgeClearance();
    const Rect drawn = screenRect();
    shiftInto(r.x, r.width, std::min(drawn.x, safe.left + edge),
              std::max(drawn.x + drawn.width, screen.x - safe.right - edge));
    shiftInto(r.y, r.height, std::min(drawn.y, safe.top + edge),
              std::max(drawn.y + drawn.height, screen.y - safe.bottom - edge));
    return r;
}

} // namespace eng
