#include "SwitchNotice.h"

#include "levelplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "weapon/GunHanddle.h"

namespace hud {

void SwitchNotice::onStart() {
    if (notice) notice->setActive(false);
}

void SwitchNotice::onUpdate() {
    const GameManager* gm = GameManager::Instance.get();
    const eng::Input* input = eng::Input::find(engine());
    const GunHanddle* weapon = GunHanddle::Instance();
    // The key the touch button, the keyboard and the controller all hold for a switch.
    if (gm && gm->isGame && input && weapon && input->keyDown(eng::Key::Q) &&
        weapon->ownedCount() <= 1)
        left_ = kShowSeconds;
    else if (left_ > 0.0f)
        left_ -= engine().time().unscaledDeltaTime;
    const bool up = left_ > 0.0f && gm && gm->isGame;
    if (notice && notice->activeSelf() != up) notice->setActive(up);
}

} // namespace hud
