#include "Game.h"

#include "levelplay/Helper.h"
#include "platform/core/Engine.h"
#include "scenes/GunSelectionScene.h"
#include "scenes/LevelsScene.h"
#include "scenes/Scenes.h"

#include <iterator>

namespace content {

void registerScenes(eng::Engine& engine) {
    // One builder per scene of the build list, in its order.
    using Builder = void (*)(eng::Scene&);
    constexpr Builder builders[] = {buildSplashScene,         buildMainMenuScene,
                                    buildLevelSelectionScene, buildGunSelectionScene,
                                    buildLoadingScene,        buildLevelsScene};
    static_assert(std::size(builders) == std::size(Helper::Scenes::BuildList));
    for (std::size_t i = 0; i < std::size(Helper::Scenes::BuildList); ++i)
        engine.scenes().addScene(Helper::Scenes::BuildList[i], builders[i]);
}

} // namespace content
