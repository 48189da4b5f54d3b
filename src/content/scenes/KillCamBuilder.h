#pragma once
// The kill camera's own layer over the play screen: the letterbox bars and the bottom bar's
// "HEADSHOT", with the view that hides the play screen and the touch controls while a shot is
// filmed.

#include <initializer_list>

namespace eng {
class Canvas;
class Scene;
} // namespace eng

namespace hud {
class KillCamView;
}

namespace content {

/// Builds the layer on a canvas of `sortOrder` (made after the play screen's, so drawn over
/// it); `hidden` are the canvases that fade out while filming.
hud::KillCamView& buildKillCam(eng::Scene& scene, int sortOrder,
                               std::initializer_list<eng::Canvas*> hidden);

} // namespace content
