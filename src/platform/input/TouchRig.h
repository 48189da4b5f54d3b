#pragma once
// The on-screen touch rig: a canvas under the game's screens with a look pad over the right
// half of the screen and round buttons for fire ("Fire1"), scope ("Fire2"), reload (R),
// switch gun (Q) and hold breath (left Shift), laid out for the right hand or mirrored for the
// left. Its controls show only on touch screens.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace eng {

class TouchButton;
class TouchLookPad;

class TouchRig : public Component {
    ENG_COMPONENT(TouchRig, Component)
  public:
    /// Sort order of the rig's canvas: below the game's canvases, so their controls win.
    static constexpr int kSortOrder = -10;

    /// Builds a rig as a new object (under `parent` when given) and returns it.
    static TouchRig& build(Engine& engine, GameObject* parent = nullptr,
                           const std::string& name = "TouchRig");

    /// The object holding the pad and the buttons; shown on touch screens only.
    Handle<GameObject> controls;
    /// Shows the controls also without a touch screen (trying the rig with a mouse).
    bool showAlways = false;

    Handle<TouchLookPad> lookPad;
    Handle<TouchButton> fire, scope, reload, switchGun, holdBreath;

    /// Lays the rig out for the left hand (the pad on the left half, fire at the bottom left)
    /// or back for the right.
    void setLeftHanded(bool left);
    bool leftHanded() const { return leftHanded_; }

    void onUpdate() override;

  private:
    bool leftHanded_ = false;
};

} // namespace eng
