#include "LevelsScene.h"

#include "LevelHud.h"
#include "LevelTexts.h"
#include "PlayerRig.h"
#include "SceneServices.h"
#include "content/levels/IntroTimeline.h"
#include "content/levels/Levels.h"
#include "enemies/CombatFeed.h"
#include "levelplay/CutSceneManager.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "levelplay/Player_EnergyBar.h"
#include "levelplay/Score_Count.h"
#include "platform/core/Engine.h"

namespace content {

int chosenLevelIndex(eng::Engine& engine) {
    // The stored number counts from 1 and reads as 0 when nothing is stored. A stored 3 gives
    // index 2, while 0 gives -1 and 9 gives 8, both outside 0 to 7, so both end up as 0.
    const int index = engine.prefs().getInt(Helper::PrefKeys::Level, 0) - 1;
    return index >= 0 && index < kLevelCount ? index : 0;
}

void buildLevelsScene(eng::Scene& scene) {
    eng::Engine& engine = scene.engine();
    addAudioService(scene);
    addAdFacade(scene);

    eng::GameObject& controller = scene.createObject("GameManager");
    auto& gm = controller.addComponent<GameManager>();
    auto& catalogue = scene.createObject("LevelManager").addComponent<LevelManager>();
    auto& score = scene.createObject("Score").addComponent<Score_Count>();
    scene.createObject("PlayerHealth").addComponent<Player_EnergyBar>();
    scene.createObject("CombatFeed").addComponent<CombatFeed>();

    // Only the played level is built: the others' scenery would be hundreds of objects that
    // stay switched off. Their records keep their places, so the table still counts every level.
    const int index = chosenLevelIndex(engine);
    const levels::LevelBuild played =
        levels::levelBuilders()[static_cast<std::size_t>(index)](scene);

    PlayerRig rig = buildPlayerRig(scene, played.intro.overview);
    gm.player = rig.rig;
    catalogue.levelData.resize(levels::levelBuilders().size());
    LevelData& record = catalogue.levelData[static_cast<std::size_t>(index)];
    record.levelObj = played.root;
    record.enemyCount = played.enemyCount;
    record.time = played.time;
    record.playerPosition = played.marker;
    const eng::Transform& marker = played.marker->transform();
    record.playerAnimator =
        levels::introController(played.intro, marker.localPosition(), marker.localRotation(),
                                !played.trucks.empty(), kEyeHeight);
    record.levelObjects = played.trucks;

    const LevelScreens screens =
        buildLevelScreens(scene, gm, score, *rig.rig, {index, played.enemyCount, played.time});
    rig.intro->skipBtn = screens.skipButton;
    rig.intro->eventSystem = screens.eventSystem;
    buildActionCamera(scene);
}

} // namespace content
