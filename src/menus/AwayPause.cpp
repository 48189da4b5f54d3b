#include "AwayPause.h"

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
    if (auto* existing = engine.findObjectOfType<AwayPause>()) return *existing;
    eng::GameObject& root = engine.createObject(AwayPause::kObjectName);
    engine.dontDestroyOnLoad(root);
    return root.addComponent<AwayPause>();
}

} // namespace menus
