#pragma once
// A level's intro as an animator controller for the player rig: the rig glides from an
// overview of the place down to the firing position, scopes in on the field, zooms, starts the
// trucks, zooms back, and ends the intro, which starts play.

#include "LevelBuild.h"

#include <memory>

namespace eng {
class AnimatorController;
}

namespace content::levels {

/// When each step of the intro is called, seconds from its start.
struct IntroSteps {
    float arrive = 0.0f;
    float showEffect = 0.0f;
    float enableNoise = 0.0f;
    float doAdjustZoom = 0.0f;
    float enableTrucks = 0.0f;
    float reAdjustZoom = 0.0f;
    float disableNoise = 0.0f;
    float hideEffect = 0.0f;
    float disableAnimator = 0.0f;
};

/// The step times for an intro of `seconds`.
IntroSteps introSteps(float seconds);

/// The intro of a level whose rig ends with its feet at `firing`, the head turned by `aim`
/// (the marker's rotation); `trucks` adds the step that starts the level's trucks.
std::shared_ptr<const eng::AnimatorController> introController(const IntroPlan& plan,
                                                               const eng::Vec3& firing,
                                                               const eng::Quat& aim, bool trucks,
                                                               float eyeHeight);

} // namespace content::levels
