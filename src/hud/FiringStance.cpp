#include "FiringStance.h"

#include "levelplay/GameManager.h"
#include "levelplay/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/CharacterMover.h"

namespace hud {

void FiringStance::onStart() {
    if (auto* mover = getComponent<eng::CharacterMover>()) mover->setEnabled(false);
}

void FiringStance::onUpdate() {
    const GameManager* gm = GameManager::Instance.get();
    if (!standing_ && gm && gm->gameStarted) stand();
}

void FiringStance::stand() {
    standing_ = true;
    const LevelManager* levels = LevelManager::Instance();
    if (const eng::Transform* marker = levels ? levels->GetPlayerPosition() : nullptr)
        transform().setPositionAndRotation(marker->position(), eng::kQuatIdentity);
    if (auto* mover = getComponent<eng::CharacterMover>()) mover->setEnabled(true);
    setEnabled(false);
}

} // namespace hud
