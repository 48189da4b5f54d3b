#pragma once
// The touch rig's look area: the first finger that lands on it turns the view by dragging,
// until it lifts; other fingers on it are ignored meanwhile. It draws nothing.

#include "platform/ui/Control.h"

namespace eng {

class TouchLookPad : public Control {
    ENG_COMPONENT(TouchLookPad, Control)
  public:
    /// True while a finger drags on the pad.
    bool dragging() const { return dragging_; }

    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;
    void pointerCancel(PointerId pointer) override;
    void onDisable() override { dragging_ = false; }

  private:
    bool dragging_ = false;
    PointerId finger_ = kMousePointer;
};

} // namespace eng
