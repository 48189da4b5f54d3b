#include "AwayPause.h"

#include "RunWide.h"
#include "levelplay/GameManager.h"
#include "platform/core/Engine.h"

namespace menus {

void AwayPause::pauseLevelInPlay() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->isGame) gm->GamePlayPanel(PanelCodes::kPause);
}

void AwayPause::onAppPause(bool paused) {
    away_ = paused;
    if (paused) pauseLevelInPlay();
}

void AwayPause::onUpdate() {
    if (away_) pauseLevelInPlay();
}

AwayPause& installAwayPause(eng::Engine& engine) {
    return runWide<AwayPause>(engine, AwayPause::kObjectName);
}

} // namespace menus
