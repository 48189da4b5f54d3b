#include "EndSummary.h"

#include "HudReadout.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "levelplay/Player_EnergyBar.h"
#include "platform/core/Engine.h"
#include "platform/ui/Label.h"

namespace hud {

std::string EndSummary::summary() const {
    const GameManager* gm = GameManager::Instance.get();
    if (completed) {
        const LevelManager* levels = LevelManager::Instance();
        const int kills = gm ? gm->enemyKillCounter : 0;
        const int needed = levels ? levels->GetEnemyCount() : kills;
        const int coins = engine().prefs().getInt(Helper::PrefKeys::Cash, 0);
        std::string line = "Targets down " + std::to_string(kills) + " / " +
                           std::to_string(needed) + "     Coins " + std::to_string(coins);
        if (const HudReadout* readout = run.get())
            line += " (" + HudReadout::earnedText(readout->earnedCoins()) + ")";
        return line;
    }
    const Player_EnergyBar* health = Player_EnergyBar::Instance();
    if (health && health->player_health <= 0) return "You were hit too often.";
    if (gm && gm->gameStarted && gm->time <= 0) return "Time ran out.";
    return "A soldier got through.";
}

void EndSummary::onEnable() {
    if (eng::Label* label = detail.get()) label->text = summary();
}

} // namespace hud
