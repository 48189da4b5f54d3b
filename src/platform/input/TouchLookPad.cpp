/*
 * Passes one finger's drag deltas to the touch source, which sums them until its next
 * `contribute`. The finger that starts a drag is remembered by id and later events are matched
 * against it. Once it lifts or is cancelled, the pad waits for a new press; a finger already
 * resting there does not take over.
 */
#include "TouchLookPad.h"

#include "Input.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace eng {

void TouchLookPad::pointerDown(const PointerEvent& e) {
    if (dragging_) return;
    dragging_ = true;
    finger_ = e.pointer;
}

void TouchLookPad::pointerMove(const PointerEvent& e) {
    if (!dragging_ || e.pointer != finger_) return;
    Input* input = Input::find(engine());
    if (!input) return;
    const Canvas* c = canvas();
    // With a canvas scale of 2, a delta of 30 counts as 15; without a canvas it passes unchanged.
    float scale = c ? c->scale() : 1.0f;
    input->touch().look(e.delta / scale); // reference pixels: the same feel on every screen
}

void TouchLookPad::pointerUp(const PointerEvent& e, bool /*inside*/) {
    if (dragging_ && e.pointer == finger_) dragging_ = false;
}

void TouchLookPad::pointerCancel(PointerId pointer) {
    if (dragging_ && pointer == finger_) dragging_ = false;
}

} // namespace eng
