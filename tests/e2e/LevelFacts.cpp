#include "LevelFacts.h"

#include "LongshotRun.h"
#include "app/GameApp.h"
#include "enemies/Enemy_static.h"
#include "enemies/Movement_11.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <memory>

namespace e2e {

LevelFacts levelFacts(int level) {
    eng::LogCapture quiet; // the level's own start-up lines are not this test's business
    eng::Log::setConsoleEnabled(false);
    Run folder; // the app wants a data folder; the store it reads is swapped for an empty one
    app::HostOptions options;
    options.headless = true;
    options.dataDir = folder.dataDir().string();
    options.scene = Helper::Scenes::Levels;
    app::GameApp app(options);
    app.engine().setPrefs(std::make_unique<eng::PrefStore>());
    app.engine().prefs().setInt(Helper::PrefKeys::Level, level);
    std::string error;
    LevelFacts facts;
    if (!app.start(error)) return facts;
    app.engine().frame(0.0f);
    const LevelManager* catalogue = LevelManager::Instance();
    eng::GameObject* root = catalogue ? catalogue->GetLevelObj() : nullptr;
    if (!root) return facts;
    facts.timeLimit = catalogue->GetTime();
    facts.enemyCount = catalogue->GetEnemyCount();
    facts.paidSoldiers = static_cast<int>(root->getComponentsInChildren<Enemy_static>(true).size() +
                                          root->getComponentsInChildren<Movement_11>(true).size());
    return facts;
}

} // namespace e2e
