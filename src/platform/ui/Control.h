#pragma once
// Base of the widgets a pointer works: interactable flag, the always-on mark that lets a
// control respond while the screen's event routing is off, and the pointer steps the UI
// system delivers. A control keeps the pointers that pressed it until they lift. Its touch
// area is its rectangle grown about its centre to the UI system's smallest touch size, so a
// small drawing still takes a thumb.

#include "PointerEvent.h"
#include "Widget.h"

namespace eng {

class Control : public Widget {
    ENG_COMPONENT(Control, Widget)
  public:
    Control() { blocksPointer = true; }

    /// Whether the control can be worked at all (shown disabled when not).
    bool interactable = true;
    /// Responds even while the screen's event routing object is inactive.
    bool alwaysOn = false;

    /// Shown, interactable, and either always-on or allowed by the event routing.
    bool responds() const;
    /// The area that takes pointer hits, screen pixels: the rectangle, grown on each axis to
    /// the UI system's smallest touch size.
    virtual Rect touchRect() const;
    bool containsPoint(Vec2 px) const override { return touchRect().contains(px); }

    /// A pointer went down on this control, which now holds it until it lifts.
    virtual void pointerDown(const PointerEvent&) {}
    /// A held pointer moved (also outside the control's rectangle).
    virtual void pointerMove(const PointerEvent&) {}
    /// A held pointer lifted; `inside` tells whether it lifted on the control.
    virtual void pointerUp(const PointerEvent&, bool /*inside*/) {}
    /// A held pointer was lost, or the control stopped responding while it was held.
    virtual void pointerCancel(PointerId) {}
};

} // namespace eng
