#pragma once
// Blacks out the screen beside the scope. The rifle draws its scope as a square the height of
// the screen; on a wider screen the strips left and right of it would still show the world, so
// whenever the carried rifle draws its scope this fills them with black in the same pass.

#include "platform/core/Component.h"

namespace content {

class ScopeMask : public eng::Component {
    ENG_COMPONENT(ScopeMask, eng::Component)
  public:
    /// True when the carried rifle draws its scope this frame (the rifle's own rule).
    static bool scopeShown();

    void onOverlay() override;
};

} // namespace content
