#include "ScreenPass.h"

#include "FontAtlas.h"
#include "SpriteBatch.h"
#include "TextureCache.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OverlayList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace eng {

namespace {

constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
// Segments of a full radial fill; the square's corners are added on top.
constexpr int kRadialSteps = 64;
// Corner radius of untextured buttons, reference pixels (the art's rounded rectangles).
constexpr float kButtonRadius = 14.0f;

Vec4 mul(const Vec4& a, const Vec4& b) {
    return a * b;
}

// Point on the unit square's edge in direction angle (screen angle, clockwise from the right).
Vec2 onSquare(float angle) {
    // Dividing by the larger component pushes the unit vector out to the square's edge: 45° gives
    // (0.707, 0.707) / 0.707 and so the corner (1, 1). That component is at least about 0.707, so
    // it cannot be zero.
    Vec2 d{std::cos(angle), std::sin(angle)};
    float m = std::max(std::abs(d.x), std::abs(d.y));
    return Vec2(0.5f) + d * (0.5f / m);
}

// Screen y points down, so a positive quarter turn is the bottom and a negative one the top.
float radialStart(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Right:
        return 0.0f;
    case FillOrigin::Bottom:
        return 0.25f * kTurn;
    case FillOrigin::Left:
        return 0.5f * kTurn;
    case FillOrigin::Top:
        return -0.25f * kTurn;
    }
    return 0.0f;
}

} // namespace

void ScreenPass::draw(const Engine& engine) {
    drawCanvases(engine, false);
    drawOverlay(engine);
    drawCanvases(engine, true);
}

void ScreenPass::drawCanvases(const Engine& engine, bool above) {
    const UiSystem* ui = UiSystem::find(engine);
    if (!ui) return;
    for (const Canvas* canvas : ui->canvasesInDrawOrder()) {
        // Each pass takes one side of the threshold: sort order 999 draws before the overlay, 1000
        // after it.
        if ((canvas->sortOrder >= kAboveOverlaySortOrder) != above) continue;
        for (const Widget* w : canvas->widgetsInDrawOrder())
            drawWidget(*w);
    }
}

void ScreenPass::drawOverlay(const Engine& engine) {
    const OverlayList* list = OverlayList::find(engine);
    if (!list) return;
    overlay_.clear();
    for (const OverlayEntry& e : list->entries())
        overlay_.push_back(&e);
    // Back to front: larger depth first; equal depths keep the order of recording. The
    // pointers keep that order, so comparing them breaks ties without a stable sort.
    std::sort(overlay_.begin(), overlay_.end(), [](const OverlayEntry* a, const OverlayEntry* b) {
        return a->depth != b->depth ? a->depth > b->depth : a < b;
    });
    for (const OverlayEntry* e : overlay_) {
        GLuint tex = textures_.get(e->texture);
        // Unlike buttons and slider handles, an entry without a texture gets no plain shape in its
        // place.
        if (!tex) continue;
        batch_.image(e->rect, tex, e->tint);
    }
}

void ScreenPass::drawWidget(const Widget& widget) {
    Vec4 color = widget.effectiveColor();
    if (auto* button = dynamic_cast<const Button*>(&widget)) {
        const ButtonLook& look = button->currentLook();
        Vec4 c = mul(color, look.color);
        Rect r = button->screenRect();
        // The corner radius is in reference pixels, so 14 at canvas scale 2 becomes 28. A button
        // without a canvas uses scale 1.
        float scale = button->canvas() ? button->canvas()->scale() : 1.0f;
        if (GLuint tex = textures_.get(look.texture))
            batch_.image(r, tex, c);
        else
            batch_.rect(r, c, kButtonRadius * scale);
    } else if (auto* slider = dynamic_cast<const Slider*>(&widget)) {
        Rect track = slider->screenRect();
        // Half the shorter side gives fully round ends, 10 for a 200 × 20 track; the fill shares
        // this radius.
        float radius = std::min(track.width, track.height) * 0.5f;
        batch_.rect(track, mul(color, slider->trackColor), radius);
        batch_.rect(slider->fillRect(), mul(color, slider->fillColor), radius);
        Rect h = slider->handleRect();
        if (GLuint tex = textures_.get(slider->handleTexture))
            batch_.image(h, tex, mul(color, slider->handleColor));
        else
            batch_.rect(h, mul(color, slider->handleColor), std::min(h.width, h.height) * 0.5f);
    } else if (auto* image = dynamic_cast<const Image*>(&widget)) {
        drawImage(*image, color);
    } else if (auto* label = dynamic_cast<const Label*>(&widget)) {
        drawLabel(*label, color);
    }
}

void ScreenPass::drawImage(const Image& image, const Vec4& color) {
    GLuint tex = textures_.get(image.texture);
    if (image.fillAmount() <= 0.0f && image.fillMethod != FillMethod::None) return;
    if (image.fillMethod == FillMethod::Radial360 && image.fillAmount() < 1.0f) {
        drawRadial(image, tex, color);
        return;
    }
    if (image.sliceBorder > 0.0f && image.texture && image.fillMethod == FillMethod::None) {
        drawSliced(image, tex, color);
        return;
    }
    Rect r = image.fillRect();
    Rect uv = image.fillUv();
    batch_.image(r, tex, color, uv.min(), uv.max());
}

void ScreenPass::drawSliced(const Image& image, unsigned texture, const Vec4& color) {
    const Rect r = image.drawRect();
    // The border is in reference pixels; the rectangle in screen pixels.
    const Canvas* canvas = image.canvas();
    const float border = image.sliceBorder * (canvas ? canvas->scale() : 1.0f);
    const float b = std::min({border, r.width * 0.5f, r.height * 0.5f});
    const float texels =
        std::min(image.sliceBorder, border > 0.0f ? image.sliceBorder * b / border : 0.0f);
    const Vec2 edge{texels / static_cast<float>(image.texture->width()),
                    texels / static_cast<float>(image.texture->height())};
    const float xs[4] = {r.x, r.x + b, r.x + r.width - b, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - b, r.y + r.height};
    const float us[4] = {0.0f, edge.x, 1.0f - edge.x, 1.0f};
    const float vs[4] = {0.0f, edge.y, 1.0f - edge.y, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect part{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (part.width <= 0.0f || part.height <= 0.0f) continue;
            batch_.image(part, texture, color, {us[col], vs[row]}, {us[col + 1], vs[row + 1]});
        }
}

void ScreenPass::drawRadial(const Image& image, unsigned texture, const Vec4& color) {
    Rect r = image.drawRect();
    float start = radialStart(image.fillOrigin);
    // With y down, growing angles run clockwise, so the sign alone sets the direction.
    float sweep = image.fillAmount() * kTurn * (image.fillClockwise ? 1.0f : -1.0f);
    auto toPixels = [&](Vec2 uv) { return Vec2(r.x + uv.x * r.width, r.y + uv.y * r.height); };
    const Vec2 center{0.5f, 0.5f};
    // Walk the sweep in even steps, stopping at each corner of the square on the way.
    float dir = sweep < 0.0f ? -1.0f : 1.0f;
    float total = std::abs(sweep);
    float corners[4];
    // Finds how far along the sweep each corner lies, adding a turn where fmod leaves a negative.
    // Clockwise from the top, the corners at 45°, 135°, 225° and 315° lie at 135°, 225°, 315° and
    // 45°, hence the sort.
    for (int k = 0; k < 4; ++k) {
        float c =
            std::fmod((kTurn / 8.0f + static_cast<float>(k) * kTurn / 4.0f - start) * dir, kTurn);
        corners[k] = c < 0.0f ? c + kTurn : c;
    }
    std::sort(corners, corners + 4);
    const float step = kTurn / kRadialSteps;
    int corner = 0;
    for (float a = 0.0f; a < total;) {
        // The next multiple of a 64th of a turn, capped at the sweep's end. The small nudge keeps
        // an angle rounded just below a multiple from yielding a sliver.
        float next = std::min(total, (std::floor(a / step + 1e-4f) + 1.0f) * step);
        while (corner < 4 && corners[corner] <= a + 1e-5f)
            ++corner;
        // Ending a triangle at the corner keeps its outer edge on the square; stepping past would
        // cut the corner off.
        if (corner < 4 && corners[corner] < next) next = corners[corner];
        Vec2 uv0 = onSquare(start + dir * a), uv1 = onSquare(start + dir * next);
        // The same points serve as texture coordinates, so the picture stays in place while the
        // wedge uncovers it.
        const Vec2 p[3] = {toPixels(center), toPixels(uv0), toPixels(uv1)};
        const Vec2 t[3] = {center, uv0, uv1};
        batch_.triangle(texture, color, p, t);
        a = next;
    }
}

void ScreenPass::drawLabel(const Label& label, const Vec4& color) {
    // Column and row, each 0 to 2 as drawText expects; a value outside the cases stays centred.
    int ax = 1, ay = 1;
    switch (label.align) {
    case TextAlign::TopLeft:
        ax = 0, ay = 0;
        break;
    case TextAlign::Top:
        ax = 1, ay = 0;
        break;
    case TextAlign::TopRight:
        ax = 2, ay = 0;
        break;
    case TextAlign::Left:
        ax = 0, ay = 1;
        break;
    case TextAlign::Center:
        ax = 1, ay = 1;
        break;
    case TextAlign::Right:
        ax = 2, ay = 1;
        break;
    case TextAlign::BottomLeft:
        ax = 0, ay = 2;
        break;
    case TextAlign::Bottom:
        ax = 1, ay = 2;
        break;
    case TextAlign::BottomRight:
        ax = 2, ay = 2;
        break;
    }
    drawText(label.text, label.pixelFontSize(), label.bold, label.screenRect(), ax, ay, color);
}

void ScreenPass::drawText(const std::string& text, float size, bool bold, const Rect& box,
                          int alignX, int alignY, const Vec4& color) {
    if (text.empty() || size <= 0.0f || color.w <= 0.0f) return;
    FontFace face = bold ? FontFace::Bold : FontFace::Regular;
    float scale = batch_.pixelScale();
    float line = fonts_.lineHeight(face, size, scale);
    std::string_view all(text);
    // A trailing newline counts as one more, empty line.
    int lines = 1 + static_cast<int>(std::count(all.begin(), all.end(), '\n'));
    float height = line * static_cast<float>(lines);
    float y = box.y;
    // Two lines of 20 in a box of 100 start 30 down. Text taller than its box gets a negative
    // offset and overflows evenly above and below.
    if (alignY == 1)
        y += (box.height - height) * 0.5f;
    else if (alignY == 2)
        y += box.height - height;
    std::size_t from = 0;
    // The bound includes the size itself, so the empty piece after a trailing newline is visited
    // too, matching the line count above.
    while (from <= all.size()) {
        std::size_t end = all.find('\n', from);
        std::string_view one = all.substr(from, end == std::string_view::npos ? end : end - from);
        float width = fonts_.measure(face, size, one, scale);
        float x = box.x;
        if (alignX == 1)
            x += (box.width - width) * 0.5f;
        else if (alignX == 2)
            x += box.width - width;
        fonts_.draw(batch_, face, size, one, {x, y}, color);
        if (end == std::string_view::npos) break;
        from = end + 1;
        y += line;
    }
}

} // namespace eng
