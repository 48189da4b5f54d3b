#include "LevelManager.h"

#include "GameManager.h"
#include "Helper.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <limits>
#include <string>

int LevelManager::GetCurrentLevel() const {
    const int stored = engine().prefs().getInt(Helper::PrefKeys::Level, 0);
    // An edited save may hold the lowest int, one below which there is nothing.
    return stored == std::numeric_limits<int>::min() ? stored : stored - 1;
}

int LevelManager::PlayedLevel() const {
    const LevelData* d = current();
    return d ? static_cast<int>(d - levelData.data()) : -1;
}

// With three records, a stored 3 gives index 2, the last one; a stored 4 or a missing value gives
// index 3 or -1, and both fall back to the first record. Null comes back only for an empty table.
const LevelData* LevelManager::current() const {
    const int index = GetCurrentLevel();
    const int count = static_cast<int>(levelData.size());
    if (index >= 0 && index < count) return &levelData[static_cast<std::size_t>(index)];
    if (!warned_) {
        warned_ = true;
        eng::Log::warning("Stored level " + std::to_string(index + 1) + " is not one of the " +
                          std::to_string(count) + " levels; playing the first level.");
    }
    return levelData.empty() ? nullptr : &levelData.front();
}

eng::GameObject* LevelManager::GetLevelObj() const {
    const LevelData* d = current();
    return d ? d->levelObj.get() : nullptr;
}

int LevelManager::GetEnemyCount() const {
    const LevelData* d = current();
    return d ? d->enemyCount : 0;
}

int LevelManager::GetTime() const {
    const LevelData* d = current();
    return d ? d->time : 0;
}

std::shared_ptr<const eng::AnimatorController> LevelManager::GetPlayerAnimator() const {
    const LevelData* d = current();
    return d ? d->playerAnimator : nullptr;
}

eng::Transform* LevelManager::GetPlayerPosition() const {
    const LevelData* d = current();
    eng::GameObject* marker = d ? d->playerPosition.get() : nullptr;
    return marker ? &marker->transform() : nullptr;
}

const std::vector<eng::Handle<eng::GameObject>>& LevelManager::GetLevelObjects() const {
    // The function returns a reference, so the empty list must outlive the call.
    static const std::vector<eng::Handle<eng::GameObject>> none;
    const LevelData* d = current();
    return d ? d->levelObjects : none;
}

void LevelManager::onCreate() {
    _instance = this;
}

void LevelManager::onStart() {
    // Done before the rig is looked up, so the scenery appears even without a controller or rig.
    if (eng::GameObject* root = GetLevelObj()) root->setActive(true);
    GameManager* gm = GameManager::Instance.get();
    eng::GameObject* rig = gm ? gm->player.get() : nullptr;
    if (!rig) return;
    if (auto* animator = rig->getComponent<eng::Animator>())
        animator->setController(GetPlayerAnimator());
}
