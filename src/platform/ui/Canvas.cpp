#include "Canvas.h"

#include "UiSystem.h"
#include "Widget.h"
#include "platform/core/Engine.h"
#include "platform/scene/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

std::uint64_t nextCanvasSequence() {
    static std::uint64_t next = 0;
    return ++next;
}

void collectShown(const GameObject& o, std::vector<Widget*>& out) {
    // An inactive object hides its whole subtree, while a hidden widget leaves its children
    // listed.
    if (!o.activeInHierarchy()) return;
    for (Widget* w : o.getComponents<Widget>())
        if (w->visible()) out.push_back(w);
    // A canvas further down draws by its own sort order.
    for (const GameObject* child : o.children())
        if (!child->getComponent<Canvas>()) collectShown(*child, out);
}

} // namespace

Canvas::Canvas() : sequence_(nextCanvasSequence()) {}

float Canvas::scale() const {
    Vec2 screen = screenRect().size();
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    float byWidth = std::log2(screen.x / referenceResolution.x);
    float byHeight = std::log2(screen.y / referenceResolution.y);
    float blended = std::exp2(math::lerp(byWidth, byHeight, matchWidthOrHeight));
    return std::min(blended, std::exp2(std::min(byWidth, byHeight)));
}

Rect Canvas::screenRect() const {
    Rect full = fullRect();
    const UiSystem* ui = UiSystem::find(engine());
    if (!ui) return full;
    const SafeArea& s = ui->safeArea();
    // Margins wider than the screen leave an empty rectangle in the middle, never a negative one.
    float left = std::min(s.left, full.width), top = std::min(s.top, full.height);
    return {left, top, std::max(0.0f, full.width - left - s.right),
            std::max(0.0f, full.height - top - s.bottom)};
}

Rect Canvas::fullRect() const {
    Vec2 screen = engine().screenSize();
    return {0.0f, 0.0f, screen.x, screen.y};
}

std::vector<Widget*> Canvas::widgetsInDrawOrder() const {
    std::vector<Widget*> out;
    collectShown(gameObject(), out);
    return out;
}

void Canvas::onEnable() {
    RenderRegistry::of(engine()).add(*this);
}

void Canvas::onDisable() {
    // find, not of: an engine being torn down must not grow a registry.
    if (RenderRegistry* r = RenderRegistry::find(engine())) r->remove(*this);
}

} // namespace eng
