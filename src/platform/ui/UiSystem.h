#pragma once
// The engine's UI service: it knows the shown canvases, finds the widget under a pointer, and
// routes the host's pointer events (the mouse and fingers, each with its id) to controls:
// a press goes to the topmost control under the pointer, which holds that pointer until it
// lifts. It also works controls by name for scripted input. Hosts call it on the main thread
// between frames.

#include "PointerEvent.h"
#include "Rect.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Canvas;
class Control;
class Engine;
class Widget;

/// The kinds of pointer event a host hands the UI system.
enum class PointerPhase { Down, Move, Up, Cancel, CancelAll };

/// Sees every pointer event a host hands the UI system (not those the UI sends itself while
/// handling one): a replay recorder keeps them.
class PointerListener {
  public:
    virtual ~PointerListener() = default;
    /// One host pointer event; `px` in screen pixels (zero for the cancels).
    virtual void pointerEvent(PointerPhase phase, PointerId pointer, Vec2 px) = 0;
};

/// Outcome of working a control by name: ok, or the reason it was refused.
struct UiCommandResult {
    bool ok = false;
    std::string reason;
    explicit operator bool() const { return ok; }
};

class UiSystem {
  public:
    explicit UiSystem(Engine& engine) : engine_(&engine) {}

    /// Pixels kept clear at each screen edge (the host's notch and home-bar margins); canvases
    /// lay out inside what is left. Negative or non-finite values count as 0.
    void setSafeArea(const SafeArea& insets);
    const SafeArea& safeArea() const { return safeArea_; }

    /// Smallest side of a control's touch area, points (a point: a CSS pixel, 1/160 inch).
    static constexpr float kTouchPoints = 48.0f;
    /// Smallest side of a slider's thumb, points.
    static constexpr float kThumbPoints = 44.0f;
    /// Points a control keeps clear of the screen's and the safe area's edges, where edge
    /// gestures and curved glass take touches.
    static constexpr float kEdgePoints = 16.0f;
    /// Screen pixels per point: the host's pixel ratio; 0 (the default) grows nothing.
    /// Negative or non-finite values count as 0.
    void setPointSize(float pixels);
    float pointSize() const { return pointSize_; }
    /// Smallest side of a touch area, screen pixels.
    float minTouchSize() const { return kTouchPoints * pointSize_; }
    /// Smallest side of a slider's thumb, screen pixels.
    float minThumbSize() const { return kThumbPoints * pointSize_; }
    /// Pixels a control keeps clear of the edges.
    float edgeClearance() const { return kEdgePoints * pointSize_; }

    /// Registers the engine's UI system and its overlay list, or returns the one registered.
    static UiSystem& install(Engine& engine);
    /// The engine's UI system, or nullptr when none is registered.
    static UiSystem* find(const Engine& engine);
    /// False while the loaded scenes hold an event-routing object and none of them is active.
    static bool routingOpen(const Engine& engine);

    // --- Pointer events from the host (screen pixels, origin top left, y down) -----------
    /// A pointer went down; true when it landed on a widget that takes pointer hits.
    bool pointerDown(PointerId pointer, Vec2 px);
    /// A pointer moved; goes to the control that holds it, if any.
    void pointerMove(PointerId pointer, Vec2 px);
    /// A pointer lifted; a button it pressed clicks when it lifts on it. True when a
    /// control held the pointer.
    bool pointerUp(PointerId pointer, Vec2 px);
    /// A pointer was lost (a cancelled touch); its control lets go without a click.
    void pointerCancel(PointerId pointer);
    /// Lets go of every pointer (focus loss).
    void cancelAllPointers();
    /// The control holding a pointer, or nullptr.
    Control* holder(PointerId pointer) const;
    /// Sets (or clears, with nullptr) the one listener to host pointer events.
    void setPointerListener(PointerListener* listener) { pointerListener_ = listener; }

    // --- Queries ---------------------------------------------------------------------------
    /// Shown canvases in draw order (ascending sort order, ties in order of making).
    std::vector<Canvas*> canvasesInDrawOrder() const;
    /// Shown widgets of every canvas in draw order, bottom first.
    std::vector<Widget*> widgetsInDrawOrder() const;
    /// The topmost shown widget that takes pointer hits at `px`, or nullptr.
    Widget* hitTest(Vec2 px) const;
    /// What a player can press now, in draw order: the buttons and sliders that respond and
    /// that a press at their centre reaches (nothing drawn over them takes it).
    std::vector<Control*> reachableControls() const;
    /// The control a press at `px` would work: the hit widget when it is a responding
    /// control, else nullptr.
    Control* controlAt(Vec2 px) const;

    // --- Scripted input ----------------------------------------------------------------------
    /// Clicks the button on the object named `objectName`, only when it is active,
    /// interactable and allowed by the event routing.
    UiCommandResult click(std::string_view objectName);
    /// Sets the slider on the object named `objectName` as a finger would (making its calls),
    /// under the same conditions as click.
    UiCommandResult setSlider(std::string_view objectName, float value);

  private:
    template <class T> UiCommandResult findControl(std::string_view name, T*& out) const;
    class HostEvent;

    struct Hold {
        Handle<Control> control;
        Vec2 last{0.0f};
    };

    Engine* engine_;
    SafeArea safeArea_;
    float pointSize_ = 0.0f;
    std::unordered_map<PointerId, Hold> holds_;
    PointerListener* pointerListener_ = nullptr;
    int pointerDepth_ = 0; // pointer calls under way; only the outermost came from the host
};

} // namespace eng
