#pragma once
// The event-routing object of a screen: while the loaded scenes hold one and none of them is
// active, the screen's controls do not respond, except controls marked always-on. Scenes
// without one route freely.

#include "platform/core/Component.h"

namespace eng {

class EventRouter : public Component {
    ENG_COMPONENT(EventRouter, Component)
};

} // namespace eng
