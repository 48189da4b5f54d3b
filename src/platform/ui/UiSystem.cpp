#include "UiSystem.h"

#include "Button.h"
#include "Canvas.h"
#include "EventRouter.h"
#include "OverlayList.h"
#include "Slider.h"
#include "platform/core/Engine.h"
#include "platform/scene/RenderRegistry.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace eng {

void UiSystem::setSafeArea(const SafeArea& insets) {
    auto clear = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
    safeArea_ = {clear(insets.left), clear(insets.top), clear(insets.right), clear(insets.bottom)};
}

void UiSystem::setPointSize(float pixels) {
    pointSize_ = std::isfinite(pixels) && pixels > 0.0f ? pixels : 0.0f;
}

UiSystem& UiSystem::install(Engine& engine) {
    OverlayList::install(engine);
    if (UiSystem* existing = find(engine)) return *existing;
    return engine.addService(std::make_unique<UiSystem>(engine));
}

UiSystem* UiSystem::find(const Engine& engine) {
    return engine.service<UiSystem>();
}

bool UiSystem::routingOpen(const Engine& engine) {
    bool any = false;
    for (GameObject* o : engine.allObjects())
        for (EventRouter* r : o->getComponents<EventRouter>()) {
            if (r->isActiveAndEnabled()) return true;
            any = true;
        }
    // Scenes without a router count as open; with routers, one active router is enough.
    return !any;
}

// --- Pointers ---------------------------------------------------------------------------------

// Marks one pointer call: the outermost is the host's and reaches the listener; the ones a
// control sends while handling it are the game's own and are not reported.
class UiSystem::HostEvent {
  public:
    HostEvent(UiSystem& ui, PointerPhase phase, PointerId pointer, Vec2 px) : ui_(ui) {
        if (ui_.pointerDepth_++ == 0 && ui_.pointerListener_)
            ui_.pointerListener_->pointerEvent(phase, pointer, px);
    }
    ~HostEvent() { --ui_.pointerDepth_; }
    HostEvent(const HostEvent&) = delete;
    HostEvent& operator=(const HostEvent&) = delete;

  private:
    UiSystem& ui_;
};

bool UiSystem::pointerDown(PointerId pointer, Vec2 px) {
    HostEvent event(*this, PointerPhase::Down, pointer, px);
    if (holds_.count(pointer)) pointerCancel(pointer); // a down without its up: start afresh
    Widget* hit = hitTest(px);
    if (!hit) return false;
    auto* control = dynamic_cast<Control*>(hit);
    if (control && control->responds()) {
        holds_[pointer] = {control, px};
        control->pointerDown({pointer, px, Vec2(0.0f)});
    }
    return true;
}

void UiSystem::pointerMove(PointerId pointer, Vec2 px) {
    HostEvent event(*this, PointerPhase::Move, pointer, px);
    auto it = holds_.find(pointer);
    if (it == holds_.end()) return;
    Control* control = it->second.control.get();
    if (!control || !control->responds()) {
        holds_.erase(it);
        if (control) control->pointerCancel(pointer);
        return;
    }
    Vec2 delta = px - it->second.last;
    it->second.last = px;
    control->pointerMove({pointer, px, delta});
}

bool UiSystem::pointerUp(PointerId pointer, Vec2 px) {
    HostEvent event(*this, PointerPhase::Up, pointer, px);
    auto it = holds_.find(pointer);
    if (it == holds_.end()) return false;
    Hold hold = it->second;
    holds_.erase(it); // before the control's calls, which may send more pointer events
    Control* control = hold.control.get();
    if (!control) return true;
    if (!control->responds()) {
        control->pointerCancel(pointer);
        return true;
    }
    control->pointerUp({pointer, px, px - hold.last}, control->containsPoint(px));
    return true;
}

void UiSystem::pointerCancel(PointerId pointer) {
    HostEvent event(*this, PointerPhase::Cancel, pointer, Vec2(0.0f));
    auto it = holds_.find(pointer);
    if (it == holds_.end()) return;
    Control* control = it->second.control.get();
    holds_.erase(it);
    if (control) control->pointerCancel(pointer);
}

void UiSystem::cancelAllPointers() {
    HostEvent event(*this, PointerPhase::CancelAll, kMousePointer, Vec2(0.0f));
    std::vector<PointerId> ids;
    for (auto& [id, hold] : holds_)
        ids.push_back(id);
    for (PointerId id : ids)
        pointerCancel(id);
}

Control* UiSystem::holder(PointerId pointer) const {
    auto it = holds_.find(pointer);
    return it == holds_.end() ? nullptr : it->second.control.get();
}

// --- Queries ----------------------------------------------------------------------------------

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    if (const RenderRegistry* registry = RenderRegistry::find(*engine_)) out = registry->canvases();
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->sequence() < b->sequence();
    });
    return out;
}

std::vector<Widget*> UiSystem::widgetsInDrawOrder() const {
    std::vector<Widget*> out;
    for (Canvas* c : canvasesInDrawOrder())
        for (Widget* w : c->widgetsInDrawOrder())
            out.push_back(w);
    return out;
}

Widget* UiSystem::hitTest(Vec2 px) const {
    std::vector<Canvas*> canvases = canvasesInDrawOrder();
    // Walks the draw order backwards: what is drawn last lies on top, so the first match wins.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<Widget*> widgets = (*c)->widgetsInDrawOrder();
        for (auto w = widgets.rbegin(); w != widgets.rend(); ++w)
            if ((*w)->blocksPointer && (*w)->containsPoint(px)) return *w;
    }
    return nullptr;
}

std::vector<Control*> UiSystem::reachableControls() const {
    std::vector<Control*> out;
    for (Widget* w : widgetsInDrawOrder()) {
        auto* control = dynamic_cast<Control*>(w);
        if (!control || !control->responds()) continue;
        if (!dynamic_cast<Button*>(w) && !dynamic_cast<Slider*>(w)) continue;
        // A caption or an icon on the control takes the hit for it.
        const Widget* hit = hitTest(control->screenRect().center());
        for (const GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
            if (o == &control->gameObject()) {
                out.push_back(control);
                break;
            }
    }
    return out;
}

Control* UiSystem::controlAt(Vec2 px) const {
    auto* control = dynamic_cast<Control*>(hitTest(px));
    return control && control->responds() ? control : nullptr;
}

// --- Scripted input ---------------------------------------------------------------------------

template <class T> UiCommandResult UiSystem::findControl(std::string_view name, T*& out) const {
    out = nullptr;
    const std::string quoted = "\"" + std::string(name) + "\"";
    bool named = false;
    T* found = nullptr;
    for (GameObject* o : engine_->allObjects()) {
        if (o->name() != name || o->destroying()) continue;
        named = true;
        T* t = o->getComponent<T>();
        // Several objects may share a name. The first match is kept unless it is hidden and a
        // later one is visible: of hidden A, shown B and shown C, B wins.
        if (t && (!found || (!found->visible() && t->visible()))) found = t;
    }
    if (!named) return {false, "no object named " + quoted};
    if (!found) return {false, quoted + " has no " + T::staticClass().name()};
    if (!found->visible()) return {false, quoted + " is inactive"};
    if (!found->interactable) return {false, quoted + " is not interactable"};
    if (!found->alwaysOn && !routingOpen(*engine_))
        return {false, quoted + " is blocked: the event routing object is inactive"};
    // Set only after all checks pass, so callers can take a non-null pointer as permission to act.
    out = found;
    return {true, {}};
}

UiCommandResult UiSystem::click(std::string_view objectName) {
    Button* button = nullptr;
    UiCommandResult result = findControl(objectName, button);
    if (button) button->click();
    return result;
}

UiCommandResult UiSystem::setSlider(std::string_view objectName, float value) {
    Slider* slider = nullptr;
    UiCommandResult result = findControl(objectName, slider);
    if (!slider) return result;
    // Infinity is refused along with NaN; setValue would quietly turn either into an end of the
    // range.
    if (!std::isfinite(value))
        return {false,
                "\"" + std::string(objectName) + "\" was given a value that is not a number"};
    slider->setValue(value);
    return result;
}

} // namespace eng
