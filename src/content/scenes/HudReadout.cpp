/*
 * Each frame this copies the carried rifle's two round counts into one label and recolours the
 * other, whose text it leaves alone; a label that is not set is skipped.
 */
#include "HudReadout.h"

#include "content/assets/Palette.h"
#include "levelplay/GameManager.h"
#include "platform/ui/Label.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

#include <string>

namespace content {

std::string HudReadout::roundsText(int chamber, int clip) {
    return std::to_string(chamber) + " | " + std::to_string(clip);
}

void HudReadout::onUpdate() {
    if (eng::Label* label = rounds.get()) {
        const GunHanddle* handler = GunHanddle::Instance();
        const Gun* gun = handler ? handler->CurrentGun.get() : nullptr;
        label->text = gun ? roundsText(gun->AmmoIn, gun->Clip) : "";
    }
    if (eng::Label* label = countdown.get()) {
        const GameManager* gm = GameManager::Instance.get();
        // The label shows the seconds before the tick's decrement: mint and sec are what it says.
        const bool warn = gm && gm->gameStarted && gm->mint * 60 + gm->sec <= kWarnSeconds;
        // At mint 0 and sec 10 the sum is 10, so amber starts there; 0:11 keeps the normal colour.
        label->color = warn ? Palette::kAmber : Palette::kText;
    }
}

} // namespace content
