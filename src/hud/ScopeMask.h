#pragma once
// Blacks out the screen beside the scope. The rifle draws its scope as a square the height of
// the screen; on a wider screen the strips left and right of it would still show the world, so
// whenever the carried rifle draws its scope this fills them with black in the same pass. The
// scoped view's camera is told to draw only the scope's circle, so the hidden world costs no
// pixels.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Texture.h"

namespace hud {

class ScopeMask : public eng::Component {
    ENG_COMPONENT(ScopeMask, eng::Component)
  public:
    /// True when the carried rifle draws its scope this frame (the rifle's own rule).
    static bool scopeShown();

    /// A plain white texture, tinted black for the strips.
    eng::TexturePtr white;

    void onOverlay() override;
    void onDisable() override;

  private:
    void setDisc(eng::Camera* view, float radius);

    eng::Handle<eng::Camera> discView_;
};

} // namespace hud
