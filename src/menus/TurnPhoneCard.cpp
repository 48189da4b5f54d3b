#include "TurnPhoneCard.h"

#include "AwayPause.h"
#include "platform/core/Engine.h"

namespace menus {

bool TurnPhoneCard::showing() const {
    return card && card->activeSelf();
}

void TurnPhoneCard::onUpdate() {
    const eng::Vec2 screen = engine().screenSize();
    const bool up = portrait(screen.x, screen.y);
    if (!card) return;
    if (up != showing()) card->setActive(up);
    // Play must not run on behind the card, also when it starts there (an intro that ends
    // under it): the level waits on its own pause panel.
    if (up) AwayPause::pauseLevelInPlay();
}

} // namespace menus
