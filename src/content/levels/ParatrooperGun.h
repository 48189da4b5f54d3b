#pragma once
// The paratrooper's gunshot. The soldier's firing loop calls `FireSound` on its shot frame;
// the paratrooper component has no such operation of its own, so this one plays the level's
// enemy gunshot for him.

#include "platform/core/Component.h"

namespace content {

class ParatrooperGun : public eng::Component {
    ENG_COMPONENT(ParatrooperGun, eng::Component)
  public:
    /// Plays the level controller's enemy gunshot through the audio service.
    void FireSound();

    static void bindMethods(eng::MethodBinder<ParatrooperGun>& m);
};

} // namespace content
