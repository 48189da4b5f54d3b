/*
 * Words an end panel's result line from the game's current state, once each time the panel is
 * enabled, so `detail` and `completed` must be set before then.
 */
#include "EndSummary.h"

#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "levelplay/Player_EnergyBar.h"
#include "platform/core/Engine.h"
#include "platform/ui/Label.h"

namespace content {

std::string EndSummary::summary() const {
    const GameManager* gm = GameManager::Instance.get();
    if (completed) {
        const LevelManager* levels = LevelManager::Instance();
        const int kills = gm ? gm->enemyKillCounter : 0;
        // With no level manager the kills stand in for the target, giving for example 5 / 5.
        const int needed = levels ? levels->GetEnemyCount() : kills;
        const int coins = engine().prefs().getInt(Helper::PrefKeys::Cash, 0);
        return "Targets down " + std::to_string(kills) + " / " + std::to_string(needed) +
               "     Coins " + std::to_string(coins);
    }
    const Player_EnergyBar* health = Player_EnergyBar::Instance();
    // The order ranks the causes: lost health is named even if the clock has also run out.
    if (health && health->player_health <= 0) return "You were hit too often.";
    if (gm && gm->gameStarted && gm->time <= 0) return "Time ran out.";
    return "A soldier got through.";
}

void EndSummary::onEnable() {
    if (eng::Label* label = detail.get()) label->text = summary();
}

} // namespace content
