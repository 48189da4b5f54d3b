#include "TurnPhoneCard.h"

#include "levelplay/GameManager.h"
#include "platform/core/Engine.h"

namespace menus {

bool TurnPhoneCard::showing() const {
    return card && card->activeSelf();
}

void TurnPhoneCard::onUpdate() {
    const eng::Vec2 screen = engine().screenSize();
    const bool up = portrait(screen.x, screen.y);
    if (!card || up == showing()) return;
    card->setActive(up);
    if (!up) return;
    // Play must not run on behind the card: the level waits on its own pause panel.
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->isGame) gm->GamePlayPanel(PanelCodes::kPause);
}

} // namespace menus
