#pragma once
// A switch with only one rifle owned changes nothing on screen; this says why and where more
// rifles come from, for a few seconds under the clock.

#include "platform/core/Component.h"

namespace hud {

class SwitchNotice : public eng::Component {
    ENG_COMPONENT(SwitchNotice, eng::Component)
  public:
    /// What the notice says.
    static constexpr const char* kText = "ONE RIFLE OWNED  -  MORE IN THE GUN SHOP";
    /// Seconds it stays up after the switch.
    static constexpr float kShowSeconds = 2.5f;

    /// The notice's object, hidden when it is not up.
    eng::Handle<eng::GameObject> notice;

    void onStart() override;
    void onUpdate() override;

  private:
    float left_ = 0.0f; // real seconds it stays up
};

} // namespace hud
