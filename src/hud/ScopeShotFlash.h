#pragma once
// The player's shot seen through the scope, where the rifle is not drawn: a warm flash from the
// bottom of the glass for a blink, and a veil of smoke that drifts up across it and clears.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {
class Image;
}

namespace hud {

class ScopeShotFlash : public eng::Component {
    ENG_COMPONENT(ScopeShotFlash, eng::Component)
  public:
    /// Real seconds the flash and the smoke last.
    static constexpr float kFlashSeconds = 0.12f;
    static constexpr float kSmokeSeconds = 0.8f;
    /// How far the smoke drifts up while it clears, reference pixels.
    static constexpr float kSmokeRise = 50.0f;

    eng::Handle<eng::Image> flash;
    eng::Handle<eng::Image> smoke;
    /// Scoped shots shown since the start, for tests.
    int shown = 0;

    void onStart() override;
    void onUpdate() override;

  private:
    float lastShot_ = 0.0f;
    double at_ = -1.0;
    eng::Vec2 smokeMin_{0.0f}, smokeMax_{0.0f};
};

} // namespace hud
