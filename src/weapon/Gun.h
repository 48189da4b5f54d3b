#pragma once
// One carried rifle: the shared rifle cycle with zoom levels picked by the level's zoom slider,
// a scope overlay one screen height square, and the level's flags deciding when it shows.

#include "RifleParts.h"

#include <vector>

namespace eng {
class Slider;
} // namespace eng

class Gun : public RifleParts {
    ENG_COMPONENT(Gun, RifleParts)
  public:
    Gun() : RifleParts(Policy{}) {}

    /// The rifle created last.
    static inline eng::Handle<Gun> instance;

    /// Fields of view (degrees) of the zoom levels; entry 0 also scales scoped sensitivity.
    /// IndexZoom is the level approached while the zoom slider is low.
    std::vector<float> ZoomFOVLists;
    /// Not read: the zoom slider in use is the level controller's.
    eng::Handle<eng::Slider> ZoomSlider;

    /// The rifle created last, or nullptr.
    static Gun* Instance() { return instance.get(); }

    /// While active: plus >= 1 steps the zoom index up, otherwise down, within the list.
    void ZoomDelta(int plus);

    static void bindMethods(eng::MethodBinder<Gun>& b);

    void onCreate() override;

  protected:
    void aimScope() override;
    eng::Rect scopeRect(eng::Vec2 screen) const override;
    bool scopeShows() const override;

  private:
    void linkLook();
    void driveFieldOfView();
    /// Zoom list entry at `index`, the nearest entry for levels past a short list.
    float zoomEntry(int index);

    bool warnedShortList_ = false;
};
