/*
 * Keeps a value inside a range and maps it to and from screen pixels. New values pass through
 * constrain, and setValue makes the calls only when the stored number really differs. Pointer
 * events turn a pixel into a value with valueAt, while handleRect and fillRect run the mapping the
 * other way for drawing. The pointer that starts a drag owns it until it lifts or is cancelled.
 */
#include "Slider.h"

#include "Canvas.h"

#include <cmath>

namespace eng {

float Slider::constrain(float v) const {
    // Comparisons with NaN are false, so a clamp could let it through; it becomes the minimum
    // first.
    if (std::isnan(v)) v = min_;
    v = math::clamp(v, min_, max_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::setValue(float v) {
    float before = value_;
    value_ = constrain(v);
    // Compares constrained values: at 10 in a range of 0 to 10, setValue(12) makes no calls.
    if (value_ != before) invokeUiCalls(onValueChanged, value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = constrain(v);
}

void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = max < min ? min : max;
    // Fits the old value to the new range: 8 in a range cut to 0 to 5 becomes 5, and the calls are
    // made.
    setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

float Slider::normalizedValue() const {
    return math::inverseLerp(min_, max_, value_);
}

void Slider::setNormalizedValue(float t) {
    setValue(math::lerp(min_, max_, t));
}

void Slider::addValueCall(GameObject& target, std::string operation) {
    onValueChanged.push_back({&target, std::move(operation), {}, true});
}

float Slider::valueAt(Vec2 px) const {
    Rect r = screenRect();
    float t = 0.0f;
    switch (direction) {
    case SliderDirection::LeftToRight:
        t = (px.x - r.x) / r.width;
        break;
    case SliderDirection::RightToLeft:
        // On a track at x 100, 200 wide, a press at 250 gives (300 - 250) / 200 = 0.25.
        t = (r.x + r.width - px.x) / r.width;
        break;
    case SliderDirection::TopToBottom:
        t = (px.y - r.y) / r.height;
        break;
    case SliderDirection::BottomToTop:
        t = (r.y + r.height - px.y) / r.height;
        break;
    }
    // A track without width or height divides by zero; the result then counts as the minimum.
    if (!std::isfinite(t)) t = 0.0f;
    return math::lerp(min_, max_, t);
}

Rect Slider::handleRect() const {
    Rect r = screenRect();
    const Canvas* c = canvas();
    // handleSize is in reference pixels: 48 on a canvas of scale 2 is 96 screen pixels.
    float side = handleSize * (c ? c->scale() : 1.0f);
    float t = normalizedValue();
    Vec2 centre = r.center();
    switch (direction) {
    case SliderDirection::LeftToRight:
        centre.x = r.x + t * r.width;
        break;
    case SliderDirection::RightToLeft:
        centre.x = r.x + (1.0f - t) * r.width;
        break;
    case SliderDirection::TopToBottom:
        centre.y = r.y + t * r.height;
        break;
    case SliderDirection::BottomToTop:
        centre.y = r.y + (1.0f - t) * r.height;
        break;
    }
    return {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
}

Rect Slider::fillRect() const {
    Rect r = screenRect();
    float t = normalizedValue();
    switch (direction) {
    case SliderDirection::LeftToRight:
        return {r.x, r.y, r.width * t, r.height};
    case SliderDirection::RightToLeft:
        return {r.x + r.width * (1.0f - t), r.y, r.width * t, r.height};
    case SliderDirection::TopToBottom:
        return {r.x, r.y, r.width, r.height * t};
    case SliderDirection::BottomToTop:
        return {r.x, r.y + r.height * (1.0f - t), r.width, r.height * t};
    }
    return r;
}

void Slider::pointerDown(const PointerEvent& e) {
    if (dragging_) return; // one finger drags at a time
    dragging_ = true;
    dragPointer_ = e.pointer;
    setValue(valueAt(e.position));
}

void Slider::pointerMove(const PointerEvent& e) {
    if (dragging_ && e.pointer == dragPointer_) setValue(valueAt(e.position));
}

void Slider::pointerUp(const PointerEvent& e, bool /*inside*/) {
    if (dragging_ && e.pointer == dragPointer_) dragging_ = false;
}

void Slider::pointerCancel(PointerId pointer) {
    if (dragging_ && pointer == dragPointer_) dragging_ = false;
}

} // namespace eng
