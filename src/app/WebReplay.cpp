// The web host's replays: the drawn run kept for downloads, a replay played in the page, and
// the card of what a run link's replay produced.

#include "ReplayPlayer.h"
#include "ReplayRecorder.h"
#include "WebDownload.h"
#include "WebHost.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "platform/core/Engine.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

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

void WebHost::showVerdict(const std::vector<std::string>& lines) {
    const std::string json = nlohmann::json(lines).dump();
    EM_ASM({ Module.longshotHost.verdict(UTF8ToString($0)); }, json.c_str());
}

void WebHost::offerRecording() {
    offeredAtFrame_ = frames_;
    offerDownload(replayFileName(levelLabel_), recorder_->bytes());
}

} // namespace app
