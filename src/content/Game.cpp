#include "Game.h"

#include "SceneNames.h"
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
    static_assert(std::size(builders) == std::size(kBuildList));
    for (std::size_t i = 0; i < std::size(kBuildList); ++i)
        engine.scenes().addScene(kBuildList[i], builders[i]);
}

} // namespace content
