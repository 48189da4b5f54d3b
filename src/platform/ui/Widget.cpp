#include "Widget.h"

#include "Canvas.h"
#include "platform/core/Engine.h"

#include <cmath>

namespace eng {
namespace {

// Rounding of a stretched parent's corners must not tell it from the safe area itself.
bool spansSafeArea(const Rect& r, const Rect& safe) {
    constexpr float kSlack = 0.5f;
    return std::abs(r.x - safe.x) < kSlack && std::abs(r.y - safe.y) < kSlack &&
           std::abs(r.width - safe.width) < kSlack && std::abs(r.height - safe.height) < kSlack;
}

} // namespace

void Widget::place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    anchorMin = anchorMax = anchor;
    // A size of 100 by 40 with a centred pivot at position 0 gives offsets (-50, -20) and (50,
    // 20).
    offsetMin = position - size * pivot;
    offsetMax = offsetMin + size;
}

void Widget::stretch(Vec2 min, Vec2 max, Vec2 insetMin, Vec2 insetMax) {
    anchorMin = min;
    anchorMax = max;
    offsetMin = insetMin;
    // Offsets grow right and down, so an inset of 10 at the far corner becomes -10.
    offsetMax = -insetMax;
}

Canvas* Widget::canvas() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

void Widget::mirrorHorizontally() {
    const float minAnchor = anchorMin.x, minOffset = offsetMin.x;
    anchorMin.x = 1.0f - anchorMax.x;
    anchorMax.x = 1.0f - minAnchor;
    offsetMin.x = -offsetMax.x;
    offsetMax.x = -minOffset;
}

Rect Widget::screenRect() const {
    // The parent rectangle: the nearest widget on an object above, or the canvas.
    Rect parent{0.0f, 0.0f, engine().screenSize().x, engine().screenSize().y};
    float scale = 1.0f;
    if (Canvas* c = canvas()) {
        scale = c->scale();
        parent = c->screenRect();
        if (&c->gameObject() != &gameObject()) {
            for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
                if (const Widget* w = o->getComponent<Widget>()) {
                    parent = w->screenRect();
                    break;
                }
                if (o == &c->gameObject()) break;
            }
        }
        if (fullBleed && spansSafeArea(parent, c->screenRect())) parent = c->fullRect();
    }
    Vec2 min = parent.min() + anchorMin * parent.size() + offsetMin * scale;
    Vec2 max = parent.min() + anchorMax * parent.size() + offsetMax * scale;
    return Rect::fromCorners(min, max);
}

Vec4 Widget::effectiveColor() const {
    Vec4 c = color;
    c.w *= groupAlpha;
    if (const Canvas* own = getComponent<Canvas>()) c.w *= own->groupAlpha;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (const Widget* w = o->getComponent<Widget>()) c.w *= w->groupAlpha;
        if (const Canvas* canvas = o->getComponent<Canvas>()) c.w *= canvas->groupAlpha;
    }
    return c;
}

bool Widget::setAnimatedFloat(std::string_view property, float value) {
    if (property == kAnimAlpha) {
        color.w = value;
        return true;
    }
    if (property == kAnimGroupAlpha) {
        groupAlpha = value;
        return true;
    }
    return false;
}

bool Widget::setAnimatedColor(std::string_view property, const Vec4& rgba) {
    if (property != kAnimColor) return false;
    color = rgba;
    return true;
}

} // namespace eng
