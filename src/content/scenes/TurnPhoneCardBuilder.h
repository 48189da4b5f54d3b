#pragma once
// The "turn your phone" card, built once for the whole run.

#include "menus/TurnPhoneCard.h"

namespace eng {
class Engine;
}

namespace content {

/// Builds the card once for the whole run and returns it; later calls return the same one.
menus::TurnPhoneCard& installTurnPhoneCard(eng::Engine& engine);

} // namespace content
