#pragma once
// While the bullet-time camera follows a shot, the player's own view steps aside: the view and
// weapon cameras switch off, so neither the rifle nor its scope is drawn over the chase, and
// they come back as soon as the sequence ends.

#include "platform/core/Component.h"

namespace eng {
class ActionCamera;
class Camera;
} // namespace eng

namespace hud {

class BulletTimeView : public eng::Component {
    ENG_COMPONENT(BulletTimeView, eng::Component)
  public:
    /// The player's view camera and weapon camera.
    eng::Handle<eng::Camera> view;
    eng::Handle<eng::Camera> weaponView;

    void onStart() override;
    void onUpdate() override;

  private:
    eng::Handle<eng::ActionCamera> action_;
    bool chasing_ = false;
    bool weaponWasOn_ = true;
};

} // namespace hud
