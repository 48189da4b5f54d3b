// The web host's replays: the drawn run kept for downloads, and a replay played in the page.

#include "ReplayPlayer.h"
#include "ReplayRecorder.h"
#include "WebDownload.h"
#include "WebHost.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "platform/core/Engine.h"

#include <emscripten.h>

namespace app {

void WebHost::sceneChanged(const std::string& scene) {
    // Leaving a level ends its run: with record=1 the player gets the replay so far.
    if (lastScene_ == Helper::Scenes::Levels && offerAtEnd_) offerRecording();
    lastScene_ = scene;
    if (scene == Helper::Scenes::Levels)
        if (const LevelManager* levels = LevelManager::Instance())
            levelLabel_ = "level" + std::to_string(levels->PlayedLevel() + 1);
    EM_ASM({ Module.longshotHost.sceneEntered(UTF8ToString($0)); }, scene.c_str());
}

void WebHost::offerRecording() {
    offeredAtFrame_ = frames_;
    offerDownload(replayFileName(levelLabel_), recorder_->bytes());
}

} // namespace app
