/*
 * Assembles the scene in which a level is played, building every level and then setting up play
 * for the chosen one. The levels come first, because the player rig starts from the chosen level's
 * intro overview and the catalogue needs a record of each. The screens take the finished rig, and
 * only then can the rig's intro receive their skip button and event system.
 */
#include "LevelsScene.h"

#include "LevelHud.h"
#include "LevelTexts.h"
#include "PlayerRig.h"
#include "SceneServices.h"
#include "content/levels/IntroTimeline.h"
#include "content/levels/Levels.h"
#include "levelplay/CutSceneManager.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "levelplay/Player_EnergyBar.h"
#include "levelplay/Score_Count.h"
#include "platform/core/Engine.h"

#include <vector>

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

    std::vector<levels::LevelBuild> builds;
    for (const levels::LevelBuilder build : levels::levelBuilders())
        builds.push_back(build(scene));
    const int index = chosenLevelIndex(engine);

    // The index is checked against kLevelCount, not against this list, so there must be at least
    // that many builders.
    PlayerRig rig = buildPlayerRig(scene, builds[static_cast<std::size_t>(index)].intro.overview);
    gm.player = rig.rig;
    // Records keep the builders' order, so one index means the same level in builds and in the
    // catalogue.
    for (const levels::LevelBuild& b : builds) {
        LevelData record;
        record.levelObj = b.root;
        record.enemyCount = b.enemyCount;
        record.time = b.time;
        record.playerPosition = b.marker;
        const eng::Transform& marker = b.marker->transform();
        record.playerAnimator = levels::introController(
            b.intro, marker.localPosition(), marker.localRotation(), !b.trucks.empty(), kEyeHeight);
        record.levelObjects = b.trucks;
        catalogue.levelData.push_back(std::move(record));
    }

    const levels::LevelBuild& played = builds[static_cast<std::size_t>(index)];
    const LevelScreens screens =
        buildLevelScreens(scene, gm, score, *rig.rig, {index, played.enemyCount, played.time});
    rig.intro->skipBtn = screens.skipButton;
    rig.intro->eventSystem = screens.eventSystem;
    buildActionCamera(scene);
}

} // namespace content
