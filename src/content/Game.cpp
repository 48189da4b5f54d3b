#include "Game.h"

#include "SceneNames.h"
#include "platform/core/Engine.h"

namespace content {

void registerScenes(eng::Engine& engine) {
    auto& scenes = engine.scenes();
    for (const char* name : kBuildList)
        scenes.addScene(name, [](eng::Scene&) {});
}

} // namespace content
