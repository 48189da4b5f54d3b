/*
 * Fills the engine's build list by walking kBuildList, so scene indices follow that array. The map
 * only pairs names with builders, and its own sorted order has no effect.
 */
#include "Game.h"

#include "SceneNames.h"
#include "platform/core/Engine.h"
#include "scenes/GunSelectionScene.h"
#include "scenes/LevelsScene.h"
#include "scenes/Scenes.h"

#include <map>
#include <string_view>

namespace content {

void registerScenes(eng::Engine& engine) {
    // Scenes not listed here are built empty until their builders land.
    const std::map<std::string_view, eng::SceneBuilder> builders = {
        {kBuildList[0], buildSplashScene},
        {kBuildList[1], buildMainMenuScene},
        {kBuildList[2], buildLevelSelectionScene},
        {kBuildList[3], buildGunSelectionScene},
        {kBuildList[4], buildLoadingScene},
        {kBuildList[5], buildLevelsScene},
    };
    auto& scenes = engine.scenes();
    for (const char* name : kBuildList) {
        // The string_view keys compare by characters, not by pointer, so the lookup depends on the
        // text of the name alone.
        auto it = builders.find(name);
        scenes.addScene(
            name, it != builders.end() ? it->second : [](eng::Scene&) {});
    }
}

} // namespace content
