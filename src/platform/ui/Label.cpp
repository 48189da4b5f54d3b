/*
 * Converts font size to screen pixels, unscaled without a canvas.
 */
#include "Label.h"

#include "Canvas.h"

namespace eng {

float Label::pixelFontSize() const {
    const Canvas* c = canvas();
    return fontSize * (c ? c->scale() : 1.0f);
}

} // namespace eng
