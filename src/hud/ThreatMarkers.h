#pragma once
// Where the shots come from: for about a second after each enemy shot that reaches the player,
// an arrow round the crosshair points at the shooter, scoped or not: at the top for one ahead,
// at the sides for one to the left or right, at the bottom for one behind. It turns with the
// view while it shows, and one arrow shows per shot, up to the markers it has.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Texture.h"

#include <vector>

namespace eng {
class Image;
class Transform;
} // namespace eng

namespace hud {

class ThreatMarkers : public eng::Component {
    ENG_COMPONENT(ThreatMarkers, eng::Component)
  public:
    /// Real seconds an arrow shows; it fades over the last third.
    static constexpr float kShowSeconds = 1.2f;
    /// Arrow pictures turned in even steps clockwise, the first pointing up.
    std::vector<eng::TexturePtr> arrows;
    /// The arrows on screen, reused oldest first.
    std::vector<eng::Handle<eng::Image>> markers;
    /// Distance of an arrow's centre from the screen's centre, reference pixels.
    float radius = 210.0f;

    /// Clockwise angle of `from` round the view's up axis from its forward axis, degrees in
    /// (-180, 180]: 0 ahead, 90 to the right, 180 behind.
    static float bearingOf(const eng::Transform& view, const eng::Vec3& from);
    /// The arrow picture for a bearing among `count` even steps.
    static int arrowFor(float bearingDegrees, int count);

    void onStart() override;
    void onUpdate() override;

  private:
    struct Threat {
        eng::Vec3 from{0.0f};
        double at = -1.0;
    };
    std::vector<Threat> threats_;
    std::size_t next_ = 0;
    int seenShots_ = 0;
};

} // namespace hud
