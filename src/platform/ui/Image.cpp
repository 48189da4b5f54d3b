/*
 * Works out where a picture lies and which part of it a fill shows. Straight fills are cut as
 * rectangles, in texture coordinates first and then in pixels; radial fills are tested point by
 * point.
 */
#include "Image.h"

#include <cmath>
#include <numbers>

namespace eng {

void Image::setFillAmount(float amount) {
    // Comparisons with not-a-number are false, so clamping alone could let it through.
    fillAmount_ = std::isnan(amount) ? 0.0f : math::clamp01(amount);
}

Rect Image::drawRect() const {
    Rect r = screenRect();
    if (!preserveAspect || !texture || texture->width() == 0 || texture->height() == 0 ||
        r.height <= 0.0f)
        return r;
    float want = texture->aspect();
    Vec2 size = r.size();
    // A square texture in a 400 × 100 rectangle is narrowed to 100 × 100, leaving 150 free on
    // either side.
    if (size.x / size.y > want)
        size.x = size.y * want;
    else
        size.y = size.x / want;
    Vec2 c = r.center();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

bool Image::fillCovers(Vec2 uv) const {
    const float f = fillAmount_;
    switch (fillMethod) {
    case FillMethod::None:
        return true;
    case FillMethod::Horizontal:
        return fillOrigin == FillOrigin::Right ? uv.x >= 1.0f - f : uv.x <= f;
    case FillMethod::Vertical:
        return fillOrigin == FillOrigin::Top ? uv.y <= f : uv.y >= 1.0f - f;
    case FillMethod::Radial360: {
        // Without this the starting ray, with a sweep of 0, would still show at fill 0.
        if (f <= 0.0f) return false;
        if (f >= 1.0f) return true;
        // Screen angle of the point, measured clockwise from the right (y points down).
        float a = std::atan2(uv.y - 0.5f, uv.x - 0.5f);
        float start = 0.0f;
        switch (fillOrigin) {
        case FillOrigin::Right:
            start = 0.0f;
            break;
        case FillOrigin::Bottom:
            start = 0.5f * std::numbers::pi_v<float>;
            break;
        case FillOrigin::Left:
            start = std::numbers::pi_v<float>;
            break;
        case FillOrigin::Top:
            start = -0.5f * std::numbers::pi_v<float>;
            break;
        }
        // From Top, clockwise, a point straight right has a = 0 and sweeps a quarter turn, so it
        // shows from fill 0.25 on.
        float swept = fillClockwise ? a - start : start - a;
        const float turn = 2.0f * std::numbers::pi_v<float>;
        swept = std::fmod(swept, turn);
        // fmod keeps the sign, so negative sweeps are brought into one turn.
        if (swept < 0.0f) swept += turn;
        return swept / turn <= f;
    }
    }
    return true;
}

Rect Image::fillUv() const {
    const float f = fillAmount_;
    switch (fillMethod) {
    case FillMethod::Horizontal:
        return fillOrigin == FillOrigin::Right ? Rect{1.0f - f, 0.0f, f, 1.0f}
                                               : Rect{0.0f, 0.0f, f, 1.0f};
    case FillMethod::Vertical:
        return fillOrigin == FillOrigin::Top ? Rect{0.0f, 0.0f, 1.0f, f}
                                             : Rect{0.0f, 1.0f - f, 1.0f, f};
    // Radial fills get the whole picture here; fillCovers makes their cut.
    default:
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
}

Rect Image::fillRect() const {
    Rect r = drawRect();
    Rect uv = fillUv();
    // A fill of 0.25 from Right, on a picture 200 wide at x = 100, starts at 250 and is 50 wide.
    return {r.x + uv.x * r.width, r.y + uv.y * r.height, uv.width * r.width, uv.height * r.height};
}

bool Image::setAnimatedFloat(std::string_view property, float value) {
    if (property == kAnimFillAmount) {
        setFillAmount(value);
        return true;
    }
    return Widget::setAnimatedFloat(property, value);
}

} // namespace eng
