#pragma once
// The touch input bridge of the player rig: once per frame it reads the touch-controls package's
// axes, buttons and keys and turns them into look, move, jump, sprint and breath input for the
// aim controller and fire, scope, reload and switch requests for the weapon handler.

#include "platform/core/Component.h"
#include "platform/ui/Texture.h"

#include <cstdint>

namespace eng {
class Control;
}

class FPSController;
class GunHanddle;

class FPSInputController : public eng::Component {
    ENG_COMPONENT(FPSInputController, eng::Component)
  public:
    /// Preference key of the control scheme; nothing depends on its value.
    static constexpr const char* kControlsKey = "Controls";
    /// Frame rate the level asks the host for.
    static constexpr int kTargetFrameRate = 60;
    /// Sprint multiplier while the hold-breath key is held.
    static constexpr float kSprintMult = 1.4f;

    /// The weapon handler and the aim controller of the same rig.
    eng::Handle<GunHanddle> gunHanddle;
    eng::Handle<FPSController> FPSmotor;
    /// On-screen touch zones of the scene (pads and buttons of the touch rig); the package
    /// reads them, this bridge does not.
    eng::Handle<eng::Control> touchMove;
    eng::Handle<eng::Control> touchAim;
    eng::Handle<eng::Control> touchShoot;
    eng::Handle<eng::Control> touchZoom;
    eng::Handle<eng::Control> touchJump;
    eng::TexturePtr ImgButton;
    float TouchSensMult = 0.1f;
    /// The stored control scheme.
    std::int32_t controlstat = 0;
    float vSliderValue = 0.0f;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
};
