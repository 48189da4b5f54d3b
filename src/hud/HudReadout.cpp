#include "HudReadout.h"

#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/Palette.h"
#include "platform/core/Engine.h"
#include "platform/ui/Label.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

#include <string>

namespace hud {

std::string HudReadout::roundsText(int chamber, int clip) {
    return std::to_string(chamber) + " | " + std::to_string(clip);
}

std::string HudReadout::earnedText(int coins) {
    return "+" + std::to_string(coins) + " this run";
}

int HudReadout::earnedCoins() const {
    return engine().prefs().getInt(Helper::PrefKeys::Cash, 0) - startCash;
}

void HudReadout::onStart() {
    startCash = engine().prefs().getInt(Helper::PrefKeys::Cash, 0);
}

void HudReadout::onUpdate() {
    if (eng::Label* label = earned.get()) label->text = earnedText(earnedCoins());
    if (eng::Label* label = rounds.get()) {
        const GunHanddle* handler = GunHanddle::Instance();
        const Gun* gun = handler ? handler->CurrentGun.get() : nullptr;
        label->text = gun ? roundsText(gun->AmmoIn, gun->Clip) : "";
    }
    if (eng::Label* label = countdown.get()) {
        const GameManager* gm = GameManager::Instance.get();
        // The label shows the seconds before the tick's decrement: mint and sec are what it says.
        const bool warn = gm && gm->gameStarted && gm->mint * 60 + gm->sec <= kWarnSeconds;
        label->color = warn ? Palette::kAmber : Palette::kText;
    }
}

} // namespace hud
