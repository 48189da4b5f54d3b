#include "LevelKeys.h"

#include "levelplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace hud {

void LevelKeys::onUpdate() {
    eng::Input* input = eng::Input::find(engine());
    GameManager* gm = GameManager::Instance.get();
    if (!input || !gm) return;
    input->setRelativeMouseWanted(gm->isGame && !input->touchScreen());
    if (!input->keyDown(eng::Key::Escape) || !gm->gameStarted) return;
    const eng::GameObject* pause = gm->pausePanel.get();
    const bool paused = pause && pause->activeSelf() && engine().time().timeScale == 0.0f;
    if (gm->isGame)
        gm->GamePlayPanel(kPause);
    else if (paused)
        gm->PausePanel(kResume);
}

void LevelKeys::onDisable() {
    if (eng::Input* input = eng::Input::find(engine())) input->setRelativeMouseWanted(false);
}

} // namespace hud
